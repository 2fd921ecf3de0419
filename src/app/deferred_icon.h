#pragma once

#include <QIcon>

#include <functional>

namespace zam {

// An icon read the first time anything asks for its pictures or sizes, by
// read; until then, nothing of it is read or decoded. Once read it is the
// icon read returns in every respect.
QIcon deferredIcon(std::function<QIcon()> read);

} // namespace zam
