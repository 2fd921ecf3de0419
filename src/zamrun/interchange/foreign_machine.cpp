/*
 * Keeps the states, their lines and the set of known names in step, so a name is listed once.
 */
#include "zamrun/interchange/foreign_machine.h"

namespace zam::interchange {

bool ForeignMachine::addState(const std::string &name, int line)
{
    if (!known_.insert(name).second)
        return false;
    states.push_back(name);
    stateLines.push_back(line);
    return true;
}

bool ForeignMachine::hasState(const std::string &name) const
{
    return known_.count(name) > 0;
}

void ForeignMachine::removeState(std::size_t index)
{
    // The name is read from states, so this comes before the erase; index must be in range.
    known_.erase(states[index]);
    states.erase(states.begin() + static_cast<std::ptrdiff_t>(index));
    stateLines.erase(stateLines.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace zam::interchange
