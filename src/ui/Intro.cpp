// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Intro.h"

#include "platform/core/start_trace.h"
#include "ui/Wall.h"
#include "ui/design.h"
#include "ui/image.h"
#include "ui/svg_picture.h"

#include <QKeyEvent>
#include <QLabel>

// The notice on the splash picture is a setting of the build, the same in every language.
#ifndef ZORBLET_INTRO_NOTICE
#define ZORBLET_INTRO_NOTICE "\u00a9 The Zorblet team \u2014 free to play and share"
#endif

namespace zorblet {

namespace {

// A label for the picture: the picture shows through, and its size leaves room for a longer
// translation, since labels here keep the size they are given.
QLabel *MakePictureLabel(QWidget *parent, const char *name, QRect geometry, QColor colour)
{
    auto *label = MakeControl<QLabel>(parent, name, geometry);
    label->setFont(DesignFont("Arial", 12));
    SetTextColour(label, colour);
    return label;
}

} // namespace

TfrmIntro::TfrmIntro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_picture(std::make_unique<TSvgPicture>(QStringLiteral(":/intro.svg")))
{
    setObjectName(QStringLiteral("frmIntro"));
    setProperty("Tag", 1);
    setWindowTitle(QStringLiteral("ЗОРБЛЕТ"));
    // Sizes and fonts are in pixels, whatever font the desktop uses.
    QFont base(QStringLiteral("Arial"));
    base.setPixelSize(11);
    setFont(base);
    setFixedSize(608, 271);

    pnlIntro = new TWallpaper(this);
    pnlIntro->setObjectName(QStringLiteral("pnlIntro"));
    pnlIntro->setGeometry(rect());
    pnlIntro->SetBevelInner(bvLowered);

    imgIntro = new TImage(pnlIntro);
    imgIntro->setObjectName(QStringLiteral("imgIntro"));
    imgIntro->setGeometry(4, 4, 599, 262);
    imgIntro->SetStretch(true);
    imgIntro->SetPicture(m_picture.get());
    imgIntro->OnClick = [this](TImage *) { imgIntroClick(); };

    Label1 = MakePictureLabel(pnlIntro, "Label1", QRect(408, 208, 190, 15), QColor(192, 192, 192));
    Label1->setProperty("Tag", 2);
    Label1->setText(QStringLiteral("Версия 1.6"));

    Label2 = MakePictureLabel(pnlIntro, "Label2", QRect(32, 240, 560, 15), QColor(255, 255, 0));
    Label2->setText(QString::fromUtf8(ZORBLET_INTRO_NOTICE));

    tmrIntro.SetInterval(5000);
    tmrIntro.SetOnTimer([this] { tmrIntroTimer(); });
    tmrIntro.SetEnabled(true);
}

TfrmIntro::~TfrmIntro() = default;

void TfrmIntro::imgIntroClick()
{
    close();
}

void TfrmIntro::tmrIntroTimer()
{
    close();
}

void TfrmIntro::showEvent(QShowEvent *event)
{
    TraceStart("splash shown");
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

void TfrmIntro::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // Queued: the frame being painted reaches the screen first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            TraceStart("splash on screen");
            if (OnFirstFrame)
                OnFirstFrame();
        },
        Qt::QueuedConnection);
}

void TfrmIntro::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

} // namespace zorblet
