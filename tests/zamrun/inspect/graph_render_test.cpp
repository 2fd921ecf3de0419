// Which Graphviz layout a state graph gets: dot's ranks while they stay
// quick, sfdp beyond, so that no program file takes minutes to draw.

#include "zamrun/inspect/graph_render.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zam::cli::kMostEdgesForDot;
using zam::cli::layoutEngineFor;

TEST(GraphLayout, RanksUpToTheirLimitThenForces)
{
    EXPECT_EQ(std::string(layoutEngineFor(0)), "dot");
    EXPECT_EQ(std::string(layoutEngineFor(kMostEdgesForDot)), "dot");
    EXPECT_EQ(std::string(layoutEngineFor(kMostEdgesForDot + 1)), "sfdp");
    // 484 edges took dot's ranks 134 s; 2100 lines are the most a file holds.
    EXPECT_EQ(std::string(layoutEngineFor(484)), "sfdp");
    EXPECT_EQ(std::string(layoutEngineFor(2100)), "sfdp");
}

} // namespace
