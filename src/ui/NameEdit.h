#pragma once

// The dialog that congratulates a player whose result made the hall of fame and asks for the
// name to keep there. The main window fills it, shows it modally and reads the name back; the
// dialog itself only makes sure the name can be kept: the hall-of-fame file holds names as
// Windows-1251 bytes, so a character that code page cannot hold never gets into the edit box.
// Such characters, and control characters, are dropped the moment they are typed or pasted, and
// a short explanation appears under the box.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorblet {

class TdlgEnterName : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgEnterName(QWidget *parent = nullptr);
    ~TdlgEnterName() override;

    // The explanation shown when characters are refused; the window gives it in the language
    // of the moment, since it has no text number of its own among the dialog's controls.
    QString RefusalText() const;
    void SetRefusalText(const QString &text);

    // Controls, by the names tests and translation find them under.
    QLabel *lblCongrat = nullptr;
    QLabel *lblBlank = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edtName = nullptr;
    QLabel *lblRefusal = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void NameRefused();
};

} // namespace zorblet
