#pragma once

#include "frontend_rules/messages.h"

#include <QString>

class QWidget;

namespace zam {

// The texts of the boxes.
inline const QString kOverwriteQuestion = QStringLiteral("Sovrascrivere il file esistente?");
// Windows-1252 and Latin-1 agree on every character of the message.
inline const QString kFileErrorText =
    QString::fromLatin1(kFileErrorMessage.data(), static_cast<qsizetype>(kFileErrorMessage.size()));
inline const QString kLoadFailureTitle = QStringLiteral("Editor di testo");
inline const QString kNoPrinterText = QStringLiteral("Nessuna stampante disponibile.");
inline const QString kPrintFailureText =
    QStringLiteral("Si è verificato un errore durante la stampa.");
// %1: why the printing could not be loaded.
inline const QString kPrintingUnavailableText = QStringLiteral("La stampa non è disponibile: %1");

// The modal message boxes of the file procedures and of printing. Each call
// shows one box and returns once it has been answered.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // "Sovrascrivere il file esistente?", Yes and No, No the default: true
    // for Yes.
    virtual bool confirmOverwrite() = 0;
    // The file error, warning icon, the application's title, OK.
    virtual void saveFailed() = 0;
    // The file error, warning icon, titled "Editor di testo", OK.
    virtual void loadFailed() = 0;
    // Warnings of the print command, the application's title, OK.
    virtual void noPrinter() = 0;
    virtual void printFailed() = 0;
    // The printing could not be loaded, and why.
    virtual void printingUnavailable(const QString &reason) = 0;
};

// The boxes as QMessageBox shows them, modal to parent. A box without a title
// of its own carries the application's display name.
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget *parent = nullptr) : parent_(parent) {}

    bool confirmOverwrite() override;
    void saveFailed() override;
    void loadFailed() override;
    void noPrinter() override;
    void printFailed() override;
    void printingUnavailable(const QString &reason) override;

    void setParent(QWidget *parent) { parent_ = parent; }

private:
    void warn(const QString &title, const QString &text);

    QWidget *parent_;
};

} // namespace zam
