#pragma once

#include <QValidator>

namespace zam {

// Keeps a field's text in the machine's character set as it is typed, pasted
// or set: every character outside the set becomes "?" (a character written
// as a surrogate pair becomes one "?"). Every text is acceptable.
class CharsetValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

} // namespace zam
