#include "zamrun/interchange/foreign_machine.h"

#include <algorithm>

namespace zam::interchange {

bool ForeignMachine::addState(const std::string &name, int line)
{
    if (hasState(name))
        return false;
    states.push_back(name);
    stateLines.push_back(line);
    return true;
}

bool ForeignMachine::hasState(const std::string &name) const
{
    return std::find(states.begin(), states.end(), name) != states.end();
}

} // namespace zam::interchange
