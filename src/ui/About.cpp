// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/About.h"

#include "ui/Wall.h"
#include "ui/design.h"
#include "ui/image.h"
#include "ui/svg_picture.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

// The address and the notice line are settings of the build, the same in every language.
#ifndef ZORBLET_CONTACT_ADDRESS
#define ZORBLET_CONTACT_ADDRESS "team@zorblet.example.org"
#endif
#ifndef ZORBLET_NOTICE
// The escape is stored in the compiler's execution character set and Label10 reads it with
// fromUtf8, so that set must be UTF-8, and so must a notice given by the build.
#define ZORBLET_NOTICE "\u00a9 The Zorblet team"
#endif

namespace zorblet {

namespace {

const QColor LinkColour(0, 0, 255);

// Changes a copy of the label's font and sets it back, so family and other traits stay. A
// pixelSize of 0 keeps the present size: Label6 keeps its own, while a link goes to 12.
void SetFontStyle(QLabel *label, bool bold, bool underline, int pixelSize = 0)
{
    QFont font = label->font();
    font.setBold(bold);
    font.setUnderline(underline);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label->setFont(font);
}

// A link: blue, bold and underlined, with a hand cursor over it.
void MakeLink(QLabel *label)
{
    SetFontStyle(label, true, true, 12);
    SetTextColour(label, LinkColour);
    label->setCursor(Qt::PointingHandCursor);
}

} // namespace

// One function shared by every dialog, so a replacement stays in force until it is set back.
std::function<bool(const QUrl &)> TdlgAbout::OpenUrl = [](const QUrl &url) {
    return QDesktopServices::openUrl(url);
};

TdlgAbout::TdlgAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_picture(std::make_unique<TSvgPicture>(QStringLiteral(":/about.svg")))
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    // Sizes and fonts are in pixels, whatever font the desktop uses.
    setFont(DesignFont(DesignFace, 11));
    setFixedSize(373, 267);
    // The form itself is black; the panel over all of it keeps the usual face colour.
    const QColor face = palette().color(QPalette::Window);
    // The face colour had to be read before this: once black is set, palette() would give black
    // for it.
    QPalette formColours = palette();
    formColours.setColor(QPalette::Window, Qt::black);
    setPalette(formColours);
    setAutoFillBackground(true);

    WallPaper = new TWallpaper(this);
    WallPaper->setObjectName(QStringLiteral("WallPaper"));
    // The size was fixed above, so rect() is already 373 by 267. No layout follows the dialog, so
    // the order matters.
    WallPaper->setGeometry(rect());
    WallPaper->SetBevelWidth(2);
    // A child takes its parent's palette for the colours it does not set, so without its own
    // Window colour the panel would turn black as well.
    QPalette panelColours = WallPaper->palette();
    panelColours.setColor(QPalette::Window, face);
    WallPaper->setPalette(panelColours);

    Bevel1 = MakeBevel(WallPaper, "Bevel1", QRect(15, 15, 157, 171));
    imgAuthor = new TImage(WallPaper);
    imgAuthor->setObjectName(QStringLiteral("imgAuthor"));
    // One pixel inside Bevel1 at the left, top and right (15 + 157 = 172 against 16 + 155 = 171),
    // two at the bottom, so the frame stays visible.
    imgAuthor->setGeometry(16, 16, 155, 168);
    imgAuthor->SetPicture(m_picture.get());

    Label1 = MakeLabel(WallPaper,
                       "Label1",
                       QRect(16, 192, 153, 17),
                       106,
                       QStringLiteral("Команда Зорблета"),
                       Qt::AlignCenter);
    MakeLink(Label1);

    // The right column: credits, terms of use and the invitation to write.
    const int column = 184;
    // Centred text here shares its axis with the wider boxes below: 184 + 169 / 2 = 268.5, the
    // same as 177 + 183 / 2 for Bevel3 and 179 + 179 / 2 for Label9. Move them together.
    const int columnWidth = 169;
    Label6 = MakeLabel(WallPaper,
                       "Label6",
                       QRect(column, 16, columnWidth, 14),
                       100,
                       QStringLiteral("Над игрой работали:"),
                       Qt::AlignCenter);
    SetFontStyle(Label6, true, true);
    Label2 = MakeLabel(WallPaper,
                       "Label2",
                       QRect(column, 37, columnWidth, 13),
                       101,
                       QStringLiteral("Программист"));
    Label3 = MakeLabel(WallPaper,
                       "Label3",
                       QRect(column, 50, columnWidth, 14),
                       102,
                       QStringLiteral("Команда Зорблета"),
                       Qt::AlignRight | Qt::AlignVCenter);
    SetFontStyle(Label3, true, false);
    Label4 = MakeLabel(WallPaper,
                       "Label4",
                       QRect(column, 66, columnWidth, 13),
                       103,
                       QStringLiteral("Художник заставки"));
    Label5 = MakeLabel(WallPaper,
                       "Label5",
                       QRect(column, 80, columnWidth, 14),
                       104,
                       QStringLiteral("Художники Зорблета"),
                       Qt::AlignRight | Qt::AlignVCenter);
    SetFontStyle(Label5, true, false);

    Bevel3 = MakeBevel(WallPaper, "Bevel3", QRect(177, 94, 183, 50));
    // Two pixels inside Bevel3 on each side: 179 - 177 at the left and 360 - 358 at the right.
    Label9 = MakeLabel(WallPaper,
                       "Label9",
                       QRect(179, 96, 179, 46),
                       107,
                       QStringLiteral("Свободная программа. Играйте на здоровье!"),
                       Qt::AlignCenter);
    Label9->setWordWrap(true);
    // Kept clear of the frame around it.
    Label9->setMargin(3);
    Label7 = MakeLabel(WallPaper,
                       "Label7",
                       QRect(179, 144, 179, 58),
                       105,
                       QStringLiteral("По любым вопросам, с пожеланиями и предложениями "
                                      "обращаться на E-mail:"),
                       Qt::AlignCenter);
    Label7->setWordWrap(true);
    Label8 = MakeLabel(WallPaper,
                       "Label8",
                       QRect(column, 202, columnWidth, 17),
                       0,
                       ContactAddress(),
                       Qt::AlignCenter);
    MakeLink(Label8);

    Label10 = MakeLabel(WallPaper,
                        "Label10",
                        QRect(16, 233, 256, 13),
                        0,
                        QString::fromUtf8(ZORBLET_NOTICE));

    btnClose = new QPushButton(QStringLiteral("Закрыть"), WallPaper);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setProperty("Tag", 59);
    btnClose->setGeometry(280, 226, 75, 25);
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Escape is the Close button too, so it ends the dialog the same way, not as a refusal.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut takes the key before QDialog's own key handling, which would call reject().
    connect(escape, &QShortcut::activated, btnClose, &QPushButton::click);

    // MakeLink gives only the looks, and QLabel has no click signal, so the clicks are caught in
    // eventFilter. It tests for these same two labels: a further link must be added in both
    // places.
    for (QLabel *link : {Label1, Label8})
        link->installEventFilter(this);
}

// Defined here, where TSvgPicture is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
TdlgAbout::~TdlgAbout() = default;

QString TdlgAbout::ContactAddress()
{
    return QString::fromUtf8(ZORBLET_CONTACT_ADDRESS);
}

void TdlgAbout::HyperlinkEMailClick()
{
    // Calling an empty std::function would throw, so with none set a click does nothing. The
    // result is dropped.
    if (OpenUrl)
        OpenUrl(QUrl(QStringLiteral("mailto:") + ContactAddress()));
}

bool TdlgAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first, as the cast to QMouseEvent below is valid only for a mouse event.
    if (event->type() == QEvent::MouseButtonRelease && (watched == Label1 || watched == Label8)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *label = static_cast<QLabel *>(watched);
        // Qt sends the release to the label that got the press, even if the pointer has left it.
        // Testing the place lets the user drag off to cancel: on Label8, 17 pixels high, a release
        // at y = 20 opens nothing.
        if (mouse->button() == Qt::LeftButton
            && label->rect().contains(mouse->position().toPoint())) {
            HyperlinkEMailClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TdlgAbout::showEvent(QShowEvent *event)
{
    // Goes before the base handler, which itself places a dialog that has not been moved yet.
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace zorblet
