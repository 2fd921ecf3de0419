#include "zamrun/inspect/graph_render.h"

#include "zamrun/common/command_error.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>

namespace zam::cli {
namespace {

struct FreeContext {
    void operator()(GVC_t *c) const { gvFreeContext(c); }
};
struct CloseGraph {
    void operator()(Agraph_t *g) const { agclose(g); }
};

// Frees the layout before the graph goes, as Graphviz asks.
class LaidOutGraph {
public:
    LaidOutGraph(GVC_t *context, Agraph_t *graph) : context_(context), graph_(graph) {}
    ~LaidOutGraph() { gvFreeLayout(context_, graph_); }
    LaidOutGraph(const LaidOutGraph &) = delete;
    LaidOutGraph &operator=(const LaidOutGraph &) = delete;

private:
    GVC_t *context_;
    Agraph_t *graph_;
};

} // namespace

const char *layoutEngineFor(int edges)
{
    // dot's ranks read best, but its time grows much faster than the graph:
    // a few hundred edges take it minutes, a thousand hours. sfdp lays out
    // thousands of edges in about a second. The choice depends on the graph
    // alone, so that the same program always gives the same picture.
    return edges <= kMostEdgesForDot ? "dot" : "sfdp";
}

std::string renderedGraph(const std::string &dot, const std::string &format)
{
    // Graphviz's own warnings (a font it substitutes) are not the user's
    // concern; its errors still show.
    agseterr(AGERR);
    std::unique_ptr<GVC_t, FreeContext> context(gvContext());
    if (!context)
        throw CommandError("Graphviz could not start");
    std::unique_ptr<Agraph_t, CloseGraph> graph(agmemread(dot.c_str()));
    if (!graph)
        throw CommandError("Graphviz could not read the state graph");
    if (gvLayout(context.get(), graph.get(), layoutEngineFor(agnedges(graph.get()))) != 0)
        throw CommandError("Graphviz could not lay out the state graph");
    const LaidOutGraph layout(context.get(), graph.get());
    char *data = nullptr;
    unsigned int length = 0;
    if (gvRenderData(context.get(), graph.get(), format.c_str(), &data, &length) != 0) {
        gvFreeRenderData(data);
        throw CommandError("Graphviz could not render the graph as " + format);
    }
    const std::string rendered(data, length);
    gvFreeRenderData(data);
    return rendered;
}

} // namespace zam::cli
