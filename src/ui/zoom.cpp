// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/zoom.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTextDocument>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace zorblet {

namespace {

// What a pass keeps on each control, as dynamic properties, the first time it sees it.
constexpr char DesignGeometryProperty[] = "zorbletDesignGeometry";
constexpr char DesignFontProperty[] = "zorbletDesignFont";
constexpr char DesignLineWidthProperty[] = "zorbletDesignLineWidth";
constexpr char DesignColumnsProperty[] = "zorbletDesignColumns";
constexpr char DesignIconSizeProperty[] = "zorbletDesignIconSize";
constexpr char KeepGeometryProperty[] = "zorbletKeepGeometry";
// On a control that takes its parent's font: it has been given a smaller one of its own for its
// caption, and takes the parent's again as soon as the caption fits in that.
constexpr char InheritedFontProperty[] = "zorbletInheritedFont";
// The font a control would have if its caption did not need a smaller one, for its children.
constexpr char UnfittedFontProperty[] = "zorbletUnfittedFont";
constexpr char DesignFixedSizeProperty[] = "zorbletDesignFixedSize";
constexpr char DesignMarginsProperty[] = "zorbletDesignMargins";
constexpr char DesignSpacingProperty[] = "zorbletDesignSpacing";
// On a window: the scale it was last drawn at.
constexpr char ZoomProperty[] = "zorbletZoom";
// The helper that keeps a dialog centred on its window as it opens.
const QString CentringName = QStringLiteral("zorbletCentredOnWindow");

// The application's style with the marks of radio buttons and check boxes drawn at a zoom:
// the style draws them at whatever size it is asked for.
class TZoomedMarks : public QProxyStyle
{
public:
    explicit TZoomedMarks(QObject *owner) { setParent(owner); }

    void SetZoom(qreal zoom) { m_zoom = zoom; }

    int pixelMetric(PixelMetric metric,
                    const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override
    {
        const int designed = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return ScaledLength(designed, m_zoom);
        default:
            return designed;
        }
    }

private:
    qreal m_zoom = 1;
};

// The style of the marks for the window being zoomed, made on its first zoom.
TZoomedMarks *MarksStyle(QWidget &root, qreal scale)
{
    auto *style = root.findChild<TZoomedMarks *>(QString(), Qt::FindDirectChildrenOnly);
    if (!style && scale != 1)
        style = new TZoomedMarks(&root);
    if (style)
        style->SetZoom(scale);
    return style;
}

void ZoomMarks(QWidget &widget, TZoomedMarks *style, qreal scale)
{
    if (!style || !(qobject_cast<QRadioButton *>(&widget) || qobject_cast<QCheckBox *>(&widget)))
        return;
    // At 100 % the application's own style, as designed; set again so the size is asked anew.
    widget.setStyle(scale == 1 ? nullptr : style);
    widget.updateGeometry();
}

// A control of ours, placed where it was designed: named, and not a part Qt makes inside its
// own controls, which their control places.
bool PlacedByDesign(const QWidget &widget)
{
    const QString name = widget.objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    if (widget.property(KeepGeometryProperty).toBool())
        return false;
    const QWidget *parent = widget.parentWidget();
    return parent && !parent->layout();
}

// A control whose size is designed, not asked of its caption: placed by design, or laid out
// inside a control that is, as a choice group's buttons are.
bool SizedByDesign(const QWidget &widget)
{
    const QWidget *parent = widget.parentWidget();
    if (!parent)
        return false;
    if (!parent->layout())
        return true;
    const QWidget *grandparent = parent->isWindow() ? nullptr : parent->parentWidget();
    return grandparent && !grandparent->layout() && !parent->objectName().isEmpty();
}

// A caption's text without its accelerator's mark, which is not drawn.
QString WithoutMark(const QString &text)
{
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return QString(text).replace(mark, QStringLiteral("\\1"));
}

// What the style is asked with about a group box's title: the box with the given title, at its
// left.
QStyleOptionGroupBox GroupBoxOption(const QGroupBox &box, const QString &title)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = title;
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return option;
}

// Whether the style draws a group box's title in bold: it measures it so.
bool BoldTitles(const QGroupBox &box)
{
    const QString probe = QStringLiteral("Mmmmmmmmmmmmmmmmmmmm");
    const QStyleOptionGroupBox option = GroupBoxOption(box, probe);
    const int label = box.style()
                          ->subControlRect(QStyle::CC_GroupBox,
                                           &option,
                                           QStyle::SC_GroupBoxLabel,
                                           &box)
                          .width();
    QFont bold = box.font();
    bold.setBold(true);
    const int plainWidth = QFontMetrics(box.font()).horizontalAdvance(probe);
    const int boldWidth = QFontMetrics(bold).horizontalAdvance(probe);
    return std::abs(label - boldWidth) < std::abs(label - plainWidth);
}

} // namespace

std::optional<std::pair<QString, int>> OneLineCaption(const QWidget &widget)
{
    QString text;
    int room = 0;
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))
            || label->text().contains(u'\n'))
            return std::nullopt;
        text = WithoutMark(label->text());
        room = label->contentsRect().width() - 2 * label->margin();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        text = WithoutMark(button->text());
        const bool check = qobject_cast<const QCheckBox *>(button) != nullptr;
        const bool radio = qobject_cast<const QRadioButton *>(button) != nullptr;
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle::SubElement contents = check   ? QStyle::SE_CheckBoxContents
                                            : radio ? QStyle::SE_RadioButtonContents
                                                    : QStyle::SE_PushButtonContents;
        room = button->style()->subElementRect(contents, &option, button).width();
        // A check box or radio button asks for a little more than its caption's room beside
        // the mark (the style's own margins): what it asks for beyond its caption is left out
        // too.
        // Measured for a caption of no width (the style adds its label margins only where
        // there is a caption), so that the room does not depend on the font the caption is
        // drawn in just now: fitting it again finds the same font.
        if (check || radio) {
            QStyleOptionButton bare = option;
            bare.text = QStringLiteral("x");
            const int overhead = button->style()
                                     ->sizeFromContents(check ? QStyle::CT_CheckBox
                                                              : QStyle::CT_RadioButton,
                                                        &bare, QSize(0, 0), button)
                                     .width();
            room = std::min(room, button->width() - overhead);
        }
    } else if (const auto *box = qobject_cast<const QGroupBox *>(&widget)) {
        text = WithoutMark(box->title());
        // The title's margin at its left, as much at its right, and a check box's mark.
        const QStyleOptionGroupBox option = GroupBoxOption(*box, QStringLiteral("x"));
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox,
                                                         &option,
                                                         QStyle::SC_GroupBoxLabel,
                                                         box);
        int mark = 0;
        if (box->isCheckable()) {
            mark = box->style()
                       ->subControlRect(QStyle::CC_GroupBox,
                                        &option,
                                        QStyle::SC_GroupBoxCheckBox,
                                        box)
                       .width();
        }
        room = box->width() - 2 * std::max(0, label.left() - mark) - mark;
    } else {
        return std::nullopt;
    }
    if (text.trimmed().isEmpty() || room <= 0)
        return std::nullopt;
    return std::pair{text, room};
}

int CaptionWidth(const QWidget &widget, const QString &text, const QFont &font)
{
    // A group box's title is drawn with a blank after it, in bold where the style draws so.
    if (const auto *box = qobject_cast<const QGroupBox *>(&widget)) {
        QFont titles = font;
        titles.setBold(BoldTitles(*box));
        return QFontMetrics(titles).horizontalAdvance(text + u' ');
    }
    return QFontMetrics(font).horizontalAdvance(text);
}

namespace {

// The caption of a control sized by design, and the room it has.
std::optional<std::pair<QString, int>> Caption(const QWidget &widget)
{
    if (!SizedByDesign(widget))
        return std::nullopt;
    return OneLineCaption(widget);
}

// Whether a word-wrapped label shows all its lines in the font within its height, and no
// word wider than it.
bool WrappedTextFits(const QLabel &label, const QFont &font)
{
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QString text = label.text();
    if (label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setHtml(text);
        document.setTextWidth(room.width());
        return document.idealWidth() <= room.width() && document.size().height() <= room.height();
    }
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                         int(label.alignment()) | Qt::TextWordWrap,
                                                         text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// Whether every section of a list's header shows its whole text in the font.
bool HeaderFits(const QHeaderView &header, const QFont &font)
{
    if (!header.model())
        return true;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.fontMetrics = QFontMetrics(font);
        option.section = section;
        option.text = header.model()->headerData(section, header.orientation()).toString();
        if (option.text.isEmpty())
            continue;
        const QSize needed = header.style()->sizeFromContents(QStyle::CT_HeaderSection,
                                                              &option,
                                                              QSize(),
                                                              &header);
        if (needed.width() > header.sectionSize(section))
            return false;
    }
    return true;
}

// The largest size of the given font, down from its own, in which the text fits.
QFont Shrunk(const QFont &given, const std::function<bool(const QFont &)> &fits)
{
    QFont font = given;
    for (int tries = 0; !fits(font) && tries < 64; ++tries) {
        if (font.pixelSize() > 0) {
            if (font.pixelSize() <= 1)
                break;
            font.setPixelSize(font.pixelSize() - 1);
        } else {
            if (font.pointSizeF() <= 1)
                break;
            font.setPointSizeF(std::max(1.0, font.pointSizeF() - 0.5));
        }
    }
    return font;
}

// The font a caption is shown in: the one it is given, or, when its caption does not fit its
// control in that, the largest smaller size of it that fits. A label that wraps its text fits
// it into its height so.
QFont FittedFont(const QWidget &widget, const QFont &given)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget);
        label && label->wordWrap() && SizedByDesign(*label) && !label->text().isEmpty()) {
        return Shrunk(given, [label](const QFont &font) { return WrappedTextFits(*label, font); });
    }
    const auto caption = Caption(widget);
    if (!caption)
        return given;
    const auto &[text, room] = *caption;
    return Shrunk(given, [&widget, &text, room](const QFont &font) {
        return CaptionWidth(widget, text, font) <= room;
    });
}

// A list's header in the list's font, or the largest smaller one in which every column's
// caption fits its designed width.
void FitHeader(QTreeView &view)
{
    if (!SizedByDesign(view))
        return;
    QHeaderView &header = *view.header();
    const QFont fitted = Shrunk(view.font(),
                                [&header](const QFont &font) { return HeaderFits(header, font); });
    if (fitted == view.font()) {
        // The list's own again.
        if (header.testAttribute(Qt::WA_SetFont))
            header.setFont(QFont());
    } else if (header.font() != fitted || !header.testAttribute(Qt::WA_SetFont)) {
        header.setFont(fitted);
    }
}

void ZoomFont(QWidget &widget, qreal scale)
{
    if (dynamic_cast<TZoomable *>(&widget))
        return; // it scales its own font, if it has one
    QFont font;
    const QVariant designed = widget.property(DesignFontProperty);
    if (designed.isValid()) {
        font = ScaledFont(designed.value<QFont>(), scale);
    } else if (widget.testAttribute(Qt::WA_SetFont)
               && !widget.property(InheritedFontProperty).toBool()) {
        widget.setProperty(DesignFontProperty, widget.font());
        font = ScaledFont(widget.font(), scale);
    } else {
        // It takes its parent's, scaled there: a font of its own only while its caption needs
        // a smaller one.
        const QWidget *parent = widget.parentWidget();
        if (!parent)
            return;
        // What the parent would have without a caption of its own to fit (a group box whose
        // title is made smaller keeps its items as they were).
        const QVariant parentsOwn = parent->property(UnfittedFontProperty);
        const QFont given = parentsOwn.isValid() ? parentsOwn.value<QFont>() : parent->font();
        const QFont fitted = FittedFont(widget, given);
        widget.setProperty(UnfittedFontProperty, given);
        if (fitted == parent->font() && !widget.property(InheritedFontProperty).toBool())
            return;
        widget.setProperty(InheritedFontProperty, true);
        if (widget.font() != fitted)
            widget.setFont(fitted);
        return;
    }
    widget.setProperty(UnfittedFontProperty, font);
    font = FittedFont(widget, font);
    if (widget.font() != font)
        widget.setFont(font);
}

// A control placed by design that lays out its items itself (a choice group) gives them their
// sizes at once, so that their captions are fitted to those rather than to the sizes they had.
void ActivateItemsLayout(QWidget &widget)
{
    QLayout *layout = widget.layout();
    const QWidget *parent = widget.parentWidget();
    if (layout && parent && !parent->layout() && !widget.isWindow())
        layout->activate();
}

// The fonts of a control and its own parts again, at the scale they are drawn at.
void FitFonts(QWidget &widget, qreal scale)
{
    ZoomFont(widget, scale);
    if (auto *view = qobject_cast<QTreeView *>(&widget))
        FitHeader(*view);
    if (qobject_cast<QAbstractScrollArea *>(&widget))
        return;
    ActivateItemsLayout(widget);
    for (QObject *child : widget.children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (childWidget && !childWidget->isWindow())
            FitFonts(*childWidget, scale);
    }
}

void ZoomFrame(QFrame &frame, qreal scale)
{
    // Only plain frames: the other kinds of frame (labels, lists) take their lines from the
    // style.
    if (frame.metaObject() != &QFrame::staticMetaObject)
        return;
    QVariant designed = frame.property(DesignLineWidthProperty);
    if (!designed.isValid()) {
        designed = frame.lineWidth();
        frame.setProperty(DesignLineWidthProperty, designed);
    }
    frame.setLineWidth(std::max(1, ScaledLength(designed.toInt(), scale)));
}

void ZoomColumns(QTreeView &view, qreal scale)
{
    QVariant designed = view.property(DesignColumnsProperty);
    if (!designed.isValid()) {
        QVariantList widths;
        for (int column = 0; column < view.header()->count(); ++column)
            widths.append(view.columnWidth(column));
        designed = widths;
        view.setProperty(DesignColumnsProperty, designed);
        view.setProperty(DesignIconSizeProperty, view.iconSize());
    }
    const QVariantList widths = designed.toList();
    // A last column that takes the room left over sizes itself.
    const qsizetype sized = widths.size() - (view.header()->stretchLastSection() ? 1 : 0);
    for (int column = 0; column < sized; ++column)
        view.setColumnWidth(column, ScaledLength(widths[column].toInt(), scale));
    const QSize icon = view.property(DesignIconSizeProperty).toSize();
    if (icon.isValid())
        view.setIconSize(
            QSize(ScaledLength(icon.width(), scale), ScaledLength(icon.height(), scale)));
}

void ZoomWidget(QWidget &widget, qreal scale, bool placedByOwner, TZoomedMarks *marks)
{
    if (PlacedByDesign(widget)) {
        const QRect designed = DesignGeometry(widget);
        widget.setProperty(DesignGeometryProperty, designed);
        // The window's own panels are placed by its layout: only their size is designed.
        const QRect scaled = placedByOwner
                                 ? QRect(widget.pos(),
                                         ScaledRect(QRect(QPoint(), designed.size()), scale).size())
                                 : ScaledRect(designed, scale);
        if (widget.geometry() != scaled)
            widget.setGeometry(scaled);
    }
    // The marks first: a caption's room is what they leave.
    ZoomMarks(widget, marks, scale);
    ZoomFont(widget, scale);
    if (auto *frame = qobject_cast<QFrame *>(&widget))
        ZoomFrame(*frame, scale);
    if (auto *view = qobject_cast<QTreeView *>(&widget)) {
        ZoomColumns(*view, scale);
        FitHeader(*view);
    }
    if (auto *zoomable = dynamic_cast<TZoomable *>(&widget))
        zoomable->SetZoom(scale);
    // The parts of a scrolling control are its own; other windows scale themselves.
    if (qobject_cast<QAbstractScrollArea *>(&widget))
        return;
    // Its items' sizes first: their captions fit those.
    ActivateItemsLayout(widget);
    for (QObject *child : widget.children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (childWidget && !childWidget->isWindow())
            ZoomWidget(*childWidget, scale, false, marks);
    }
}

QMargins FrameOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(),
            client.top() - frame.top(),
            frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The dialog's frame centred on the owner's, moved into the owner's screen's work area where
// it fits there.
void CentreOnWindow(QWidget &dialog, const QWidget &owner)
{
    // Before the dialog is shown its frame is not known: it is taken to be the owner's.
    QMargins frame = FrameOf(dialog);
    if (frame.isNull())
        frame = FrameOf(owner);
    QRect placed(QPoint(), dialog.size().grownBy(frame));
    placed.moveCenter(owner.frameGeometry().center());
    if (const QScreen *screen = owner.screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(
            std::max(room.left(), std::min(placed.left(), room.right() - placed.width() + 1)));
        placed.moveTop(
            std::max(room.top(), std::min(placed.top(), room.bottom() - placed.height() + 1)));
    }
    // A window's place is that of its frame.
    if (dialog.pos() != placed.topLeft())
        dialog.move(placed.topLeft());
}

// Keeps a dialog centred on its window as it opens: its layout may still give it its final
// size as it is shown. Once it is painted, its place is the player's.
class TCentredOnWindow : public QObject
{
public:
    explicit TCentredOnWindow(QWidget &dialog)
        : QObject(&dialog)
        , m_dialog(dialog)
    {}

    void SetOwner(const QWidget *owner) { m_owner = owner; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_dialog)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            m_opening = true;
            [[fallthrough]];
        case QEvent::Resize:
            if (m_opening && m_owner)
                CentreOnWindow(m_dialog, *m_owner);
            break;
        case QEvent::Paint:
        case QEvent::Hide:
            m_opening = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget &m_dialog;
    QPointer<const QWidget> m_owner;
    bool m_opening = false;
};

} // namespace

TZoomable::~TZoomable() = default;

int ScaledLength(int designed, qreal scale)
{
    return static_cast<int>(std::lround(designed * scale));
}

QRect ScaledRect(const QRect &designed, qreal scale)
{
    const int left = ScaledLength(designed.left(), scale);
    const int top = ScaledLength(designed.top(), scale);
    const int right = ScaledLength(designed.left() + designed.width(), scale);
    const int bottom = ScaledLength(designed.top() + designed.height(), scale);
    return {left, top, right - left, bottom - top};
}

QFont ScaledFont(const QFont &designed, qreal scale)
{
    QFont font = designed;
    if (designed.pixelSize() > 0)
        font.setPixelSize(std::max(1, ScaledLength(designed.pixelSize(), scale)));
    else if (designed.pointSizeF() > 0)
        font.setPointSizeF(designed.pointSizeF() * scale);
    return font;
}

QRect DesignGeometry(const QWidget &widget)
{
    const QVariant designed = widget.property(DesignGeometryProperty);
    return designed.isValid() ? designed.toRect() : widget.geometry();
}

void ApplyZoom(QWidget &root, qreal scale)
{
    root.setProperty(ZoomProperty, scale);
    ZoomFont(root, scale);
    TZoomedMarks *marks = MarksStyle(root, scale);
    for (QObject *child : root.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            ZoomWidget(*widget, scale, true, marks);
    }
}

void KeepGeometry(QWidget &widget)
{
    widget.setProperty(KeepGeometryProperty, true);
}

void FitCaptions(QWidget &root)
{
    const qreal scale = ZoomOf(root);
    for (QObject *child : root.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            FitFonts(*widget, scale);
    }
}

qreal ZoomOf(const QWidget &window)
{
    const QVariant zoom = window.property(ZoomProperty);
    return zoom.isValid() ? zoom.toReal() : 1;
}

// The margins and spacings of a dialog's layouts at the scale, so that its parts keep their
// distances as they grow.
void ZoomLayouts(QWidget &dialog, qreal scale)
{
    for (QLayout *layout : dialog.findChildren<QLayout *>()) {
        auto *grid = qobject_cast<QGridLayout *>(layout);
        QVariant margins = layout->property(DesignMarginsProperty);
        if (!margins.isValid()) {
            margins = QVariant::fromValue(layout->contentsMargins());
            layout->setProperty(DesignMarginsProperty, margins);
            const QSize spacing = grid ? QSize(grid->horizontalSpacing(), grid->verticalSpacing())
                                       : QSize(layout->spacing(), layout->spacing());
            layout->setProperty(DesignSpacingProperty, spacing);
        }
        const QMargins designed = margins.value<QMargins>();
        layout->setContentsMargins(ScaledLength(designed.left(), scale),
                                   ScaledLength(designed.top(), scale),
                                   ScaledLength(designed.right(), scale),
                                   ScaledLength(designed.bottom(), scale));
        const QSize spacing = layout->property(DesignSpacingProperty).toSize();
        if (grid) {
            if (spacing.width() >= 0)
                grid->setHorizontalSpacing(ScaledLength(spacing.width(), scale));
            if (spacing.height() >= 0)
                grid->setVerticalSpacing(ScaledLength(spacing.height(), scale));
        } else if (spacing.width() >= 0) {
            layout->setSpacing(ScaledLength(spacing.width(), scale));
        }
    }
}

void ZoomDialog(QWidget &dialog, qreal scale)
{
    dialog.setProperty(ZoomProperty, scale);
    // A dialog that takes the desktop's font is drawn in it at the scale too.
    if (!dialog.property(DesignFontProperty).isValid())
        dialog.setProperty(DesignFontProperty, dialog.font());
    ZoomFont(dialog, scale);
    // A dialog of fixed size keeps its designed size times the scale.
    QVariant designedSize = dialog.property(DesignFixedSizeProperty);
    if (!designedSize.isValid() && !dialog.layout()
        && dialog.minimumSize() == dialog.maximumSize()) {
        designedSize = dialog.minimumSize();
        dialog.setProperty(DesignFixedSizeProperty, designedSize);
    }
    if (designedSize.isValid()) {
        const QSize size = designedSize.toSize();
        dialog.setFixedSize(ScaledLength(size.width(), scale), ScaledLength(size.height(), scale));
    }
    TZoomedMarks *marks = MarksStyle(dialog, scale);
    // Unlike the main window's panels, a dialog's controls are placed where they were designed.
    for (QObject *child : dialog.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow())
            ZoomWidget(*widget, scale, false, marks);
    }
    ZoomLayouts(dialog, scale);
    if (QLayout *layout = dialog.layout()) {
        layout->invalidate();
        layout->activate();
        dialog.adjustSize();
    }
}

void OpenOverWindow(QWidget &dialog, const QWidget *owner)
{
    if (!owner && dialog.parentWidget())
        owner = dialog.parentWidget()->window();
    if (!owner)
        return;
    // At the window's zoom, or the largest below it at which the dialog fits the screen.
    qreal scale = ZoomOf(*owner);
    ZoomDialog(dialog, scale);
    if (const QScreen *screen = owner->screen()) {
        const QSize room = screen->availableGeometry().size().shrunkBy(FrameOf(*owner));
        for (int tries = 0; tries < 4 && scale > 1; ++tries) {
            const QSize size = dialog.size();
            const qreal fits = std::min(qreal(room.width()) / size.width(),
                                        qreal(room.height()) / size.height());
            if (fits >= 1)
                break;
            scale = std::max<qreal>(1, scale * fits * 0.98);
            ZoomDialog(dialog, scale);
        }
    }
    dialog.setWindowIcon(owner->windowIcon());
    // Found by name: the class has no meta-object of its own to be told apart by.
    auto *centring = dynamic_cast<TCentredOnWindow *>(
        dialog.findChild<QObject *>(CentringName, Qt::FindDirectChildrenOnly));
    if (!centring) {
        centring = new TCentredOnWindow(dialog);
        centring->setObjectName(CentringName);
        dialog.installEventFilter(centring);
    }
    centring->SetOwner(owner);
    CentreOnWindow(dialog, *owner);
}

} // namespace zorblet
