// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/NameEdit.h"

#include "model/top_list.h"
#include "platform/core/cp1251.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/quit_request.h"
#include "ui/design.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <functional>
#include <string_view>

namespace zorblet {

namespace {

const QColor Maroon(128, 0, 0);

// One character, a surrogate pair counting as one, that a kept name may hold: Windows-1251 has
// it or its nearest letters, and it is no control character (a zero byte would even cut the
// name short when it is read back).
bool Writable(QStringView character)
{
    if (character.size() == 1 && character.front().category() == QChar::Other_Control)
        return false;
    const QByteArray utf8 = character.toUtf8();
    return Utf8ToNearestCp1251(
               std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
        .Ok();
}

// The text without the characters a kept name may not hold, which go to refused (control
// characters only count, they are not shown). Composed first, so that a letter typed or pasted
// as a base letter and a combining mark ("й" as "и" and a breve) stays one letter.
QString KeepWritable(const QString &text, bool &dropped, QStringList &refused)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString kept;
    kept.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size();) {
        const bool pair = composed.at(i).isHighSurrogate() && i + 1 < composed.size()
                          && composed.at(i + 1).isLowSurrogate();
        const QStringView character = QStringView(composed).mid(i, pair ? 2 : 1);
        if (Writable(character)) {
            kept += character;
        } else {
            dropped = true;
            if (character.front().category() != QChar::Other_Control && !refused.contains(character))
                refused.append(character.toString());
        }
        i += character.size();
    }
    return kept;
}

// Drops what a kept name may not hold from every change of the edit box, typed, pasted or set,
// keeps the cursor after what was typed before it, and tells what it dropped.
class TWritableNameValidator : public QValidator
{
public:
    using Report = std::function<void(const QString &kept, const QStringList &refused)>;

    TWritableNameValidator(Report onRefused, QObject *parent)
        : QValidator(parent)
        , m_onRefused(std::move(onRefused))
    {}

    State validate(QString &input, int &pos) const override
    {
        bool dropped = false;
        QStringList refused;
        const QString before = KeepWritable(input.left(pos), dropped, refused);
        const QString kept = before + KeepWritable(input.mid(pos), dropped, refused);
        if (kept != input) {
            input = kept;
            pos = static_cast<int>(before.size());
        }
        if (dropped && m_onRefused)
            m_onRefused(kept, refused);
        return Acceptable;
    }

private:
    Report m_onRefused;
};

} // namespace

TdlgEnterName::TdlgEnterName(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgEnterName"));
    setProperty("Tag", 13);
    setWindowTitle(QStringLiteral("Победа!"));
    // Sizes and fonts are in pixels, whatever font the desktop uses.
    setFont(DesignFont(DesignFace, 11));
    setFixedSize(401, 214);

    // Room for three lines of the congratulation: the longest, in either language, takes three.
    lblCongrat = MakeLabel(this, "lblCongrat", QRect(8, 6, 385, 86), 0, QString());
    lblCongrat->setAlignment(Qt::AlignCenter);
    lblCongrat->setWordWrap(true);
    lblCongrat->setFont(DesignFont(DesignFace, 24));
    SetTextColour(lblCongrat, Maroon);

    lblBlank = MakeLabel(this,
                         "lblBlank",
                         QRect(8, 6, 385, 17),
                         10,
                         QStringLiteral("%s, Вы заняли в таблице лучших игроков %d-е место!"));
    lblBlank->hide();

    Label2 = MakeLabel(this,
                       "Label2",
                       QRect(12, 96, 377, 16),
                       11,
                       QStringLiteral("Введите ваше имя"));

    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setProperty("Tag", 12);
    edtName->setGeometry(12, 114, 377, 26);
    edtName->setFont(DesignFont(DesignFace, 16));
    // As long as a table keeps a name; spelled in plainer letters ("ß" as ss) it is cut there.
    edtName->setMaxLength(static_cast<int>(MaxNameLength));
    edtName->setValidator(
        new TWritableNameValidator([this](const QString &kept,
                                          const QStringList &refused) { NameRefused(kept, refused); },
                                   edtName));
    connect(edtName, &QLineEdit::textChanged, this, [this] {
        m_askedForName = false;
        UpdateNote();
    });

    lblRefusal = MakeLabel(this,
                           "lblRefusal",
                           QRect(12, 142, 377, 30),
                           0,
                           QStringLiteral("Имя может содержать только русские и латинские буквы, "
                                          "цифры и знаки препинания"));
    lblRefusal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRefusal->setWordWrap(true);
    SetTextColour(lblRefusal, Maroon);
    lblRefusal->hide();

    // In the same place: a name is either refused or kept.
    lblKeptName = MakeLabel(this, "lblKeptName", QRect(12, 142, 377, 30), 0, QString());
    lblKeptName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Its one line is cut to fit (below); wrapped, the zoom leaves its font alone in between.
    lblKeptName->setWordWrap(true);
    SetTextColour(lblKeptName, Maroon);
    lblKeptName->hide();

    OKBtn = MakeButton(this, "OKBtn", QRect(118, 178, 75, 25), 17, QStringLiteral("ОК"));
    OKBtn->setDefault(true);
    const QString cancelText = QStringLiteral("Отмена");
    CancelBtn = MakeButton(this, "CancelBtn", QRect(208, 178, 75, 25), 18, cancelText);
    // Escape rejects the dialog as QDialog does for every dialog: the same as Cancel.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    m_refusalText = lblRefusal->text();
    m_emptyNameText = QStringLiteral("Введите имя: пустое имя в таблицу не попадёт");
    m_keptNameText = QStringLiteral("В таблице игроков имя будет записано так: %1");
    // Keys go to the control with the focus first, and from there to the dialog.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
    m_gameKeysQuiet.SetEnabled(false);
    m_gameKeysQuiet.SetInterval(GameKeysQuiet);
    m_gameKeysQuiet.SetOnTimer([this] {
        m_gameKeysQuiet.SetEnabled(false);
        m_holdingGameKeys = false;
    });
    OnQuitRequested(this, [this] {
        if (isVisible())
            AcceptAsItStands();
    });
}

TdlgEnterName::~TdlgEnterName() = default;

QString TdlgEnterName::RefusalText() const
{
    return m_refusalText;
}

void TdlgEnterName::SetRefusalText(const QString &text)
{
    m_refusalText = text;
    lblRefusal->setText(text);
}

void TdlgEnterName::Propose(const QString &name)
{
    m_proposal = name;
    edtName->setText(name);
}

QString TdlgEnterName::Name() const
{
    return edtName->text().trimmed();
}

void TdlgEnterName::SetKeptNameText(const QString &text)
{
    m_keptNameText = text;
    UpdateNote();
}

QString TdlgEnterName::KeptName() const
{
    const QByteArray utf8 = Name().toUtf8();
    const Cp1251Result kept = zorblet::KeptName(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!kept.Ok())
        return QString();
    return QString::fromStdString(Cp1251ToUtf8(kept.Text));
}

void TdlgEnterName::accept()
{
    if (Name().isEmpty()) {
        m_askedForName = true;
        UpdateNote();
        edtName->setFocus();
        return;
    }
    QDialog::accept();
}

void TdlgEnterName::AcceptAsItStands()
{
    if (Name().isEmpty())
        edtName->setText(m_proposal);
    QDialog::accept();
}

void TdlgEnterName::NameRefused(const QString &kept, const QStringList &refused)
{
    m_refusedFor = kept;
    m_refused = refused;
    // The box may not hold the name it is left with yet.
    UpdateNote(false);
}

void TdlgEnterName::UpdateNote(bool nameChanged)
{
    // A refusal stands until the name changes again.
    if (nameChanged && m_refusedFor && *m_refusedFor != edtName->text())
        m_refusedFor.reset();
    if (m_askedForName || m_refusedFor) {
        QString note = m_askedForName ? m_emptyNameText : m_refusalText;
        // Which characters, since a pasted name loses them without a trace.
        if (!m_askedForName && !m_refused.isEmpty())
            note = QStringLiteral("%1: %2").arg(note, m_refused.join(QLatin1Char(' ')));
        lblRefusal->setText(note);
        lblRefusal->show();
        lblKeptName->hide();
        return;
    }
    lblRefusal->hide();
    const QString name = Name();
    const QString kept = KeptName();
    if (name.isEmpty() || kept == name.normalized(QString::NormalizationForm_C)) {
        lblKeptName->hide();
        return;
    }
    // One line at any scale: a name too long for it ends in an ellipsis.
    const QFontMetrics metrics(lblKeptName->font());
    const int room = lblKeptName->contentsRect().width()
                     - metrics.horizontalAdvance(m_keptNameText.arg(QString()))
                     - metrics.averageCharWidth();
    lblKeptName->setText(m_keptNameText.arg(metrics.elidedText(kept, Qt::ElideRight, room)));
    lblKeptName->show();
}

bool TdlgEnterName::eventFilter(QObject *watched, QEvent *event)
{
    // Drawn at another scale: the kept name is cut to the label's new width.
    if (watched == lblKeptName
        && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        UpdateNote();
    if (m_keyBarrier.Blocks(*event) || HoldsBack(*event))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TdlgEnterName::HoldsBack(QEvent &event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto &keyEvent = static_cast<const QKeyEvent &>(event);
    const TPhysicalKey key = PhysicalKeyOf(keyEvent);
    if (type == QEvent::KeyRelease) {
        if (m_heldBack.count(key) == 0)
            return false;
        if (!keyEvent.isAutoRepeat())
            m_heldBack.erase(key);
        return true;
    }
    if (!m_holdingGameKeys) // the repeat of a key held back is held back still
        return keyEvent.isAutoRepeat() && m_heldBack.count(key) != 0;
    if (m_gameKeys.count(VirtualKeyFromEvent(keyEvent)) == 0) {
        // Any other key is typing: from now on every key types.
        if (type == QEvent::KeyPress) {
            m_holdingGameKeys = false;
            m_gameKeysQuiet.SetEnabled(false);
        }
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        event.accept();
        return true;
    }
    m_heldBack.insert(key);
    // Still playing: the quiet time begins again.
    m_gameKeysQuiet.SetEnabled(false);
    m_gameKeysQuiet.SetEnabled(true);
    return true;
}

void TdlgEnterName::showEvent(QShowEvent *event)
{
    // Over the game's window when it has one (placed there as it is shown); alone, on the
    // screen.
    if (!parentWidget())
        CentreOnScreen(*this);
    // A refusal belongs to the name typed the last time; how the proposal is kept is told at
    // once.
    m_askedForName = false;
    m_refusedFor.reset();
    UpdateNote();
    // The box holds a proposal; typing replaces it.
    edtName->setFocus();
    edtName->selectAll();
    m_keyBarrier.Raise(m_keysHeld, SettleTime);
    m_keysHeld.clear();
    m_heldBack.clear();
    m_holdingGameKeys = !m_gameKeys.empty();
    m_gameKeysQuiet.SetEnabled(m_holdingGameKeys);
    QDialog::showEvent(event);
}

} // namespace zorblet
