// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a label shows the whole of its text, in whatever language it has just been given.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTextDocument>
#include <QTreeView>

#include "ui/zoom.h"

#include <set>
#include <string>
#include <vector>

namespace zorblet::test {

// A label of one line fits its text into its contents; a wrapping label fits all its lines into
// its height.
inline testing::AssertionResult LabelFits(const QLabel &label)
{
    // The contents rectangle leaves out the frame and the contents margins, so it is the room for
    // a one-line label only. The wrapping case below is measured against the whole label.
    const QRect room = label.contentsRect();
    const QFontMetrics metrics = label.fontMetrics();
    // For a wrapping label the needed width is set to 0, so that only the height can fail.
    // heightForWidth is asked with the label's full width and answers with a full height, margins
    // included, which is why it is compared with size() and not with the contents.
    const QSize needed = label.wordWrap()
                             ? QSize(0, label.heightForWidth(label.width()))
                             : QSize(metrics.horizontalAdvance(label.text()), metrics.height());
    const QSize available = label.wordWrap() ? label.size() : room.size();
    if (needed.width() <= available.width() && needed.height() <= available.height())
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << label.objectName().toStdString() << " \"" << label.text().toStdString() << "\" needs "
           << needed.width() << " x " << needed.height() << " in " << available.width() << " x "
           << available.height();
}

// What a walk over a window finds: each text that does not fit its control, named by control
// and text, and every pair of visible sibling controls that overlap, to be compared with the
// same window in another language.
struct TFitFindings
{
    // In the order of the walk; a control may add several entries.
    std::vector<std::string> Problems;
    // Each entry is "first and second" with the two names sorted. A set of such texts can be
    // compared between two languages, whatever order the controls were met in.
    std::set<std::string> Overlaps;
};

// Names a control in a message by object name, class and text. An empty text leaves a pair of
// empty quotes, as for a control outside its parent, where no text is at fault.
inline std::string Quoted(const QWidget &control, const QString &text)
{
    return control.objectName().toStdString() + " (" + control.metaObject()->className() + ") \""
           + text.toStdString() + "\"";
}

// The texts of one visible control that do not fit it.
inline void CheckControlTexts(const QWidget &control, std::vector<std::string> &problems)
{
    // Adds one message for this control. The callers do the comparing, and pass the same two pixel
    // sizes they compared.
    const auto report = [&](const QString &text, int needed, int room, const char *what) {
        problems.push_back(Quoted(control, text) + " needs " + std::to_string(needed) + " " + what
                           + " in " + std::to_string(room));
    };
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        // Under AutoText the label itself picks rich or plain by the same mightBeRichText test, so
        // the text is judged here as it is drawn.
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                report(text, needed, label->height(), "high");
            // No word wider than the label.
            QTextDocument document;
            // Parsing rich text drops its tags, so that "<b>Big</b> word" is measured as "Big" and
            // "word". Plain text must not be parsed, or a "<" in it could swallow words.
            if (rich)
                document.setHtml(text);
            else
                document.setPlainText(text);
            const QFontMetrics metrics = label->fontMetrics();
            // contentsRect() does not take off the label's own margin(), which lies on both sides
            // of the text: contents 100 wide with a margin of 4 leave 92.
            const int room = label->contentsRect().width() - 2 * label->margin();
            // Lines break between words, so a single word too wide for the label is cut at its
            // side while the height above still fits. Hence each word is measured by itself.
            for (const QString &word :
                 document.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")),
                                              Qt::SkipEmptyParts)) {
                if (metrics.horizontalAdvance(word) > room)
                    report(word, metrics.horizontalAdvance(word), room, "wide (a word)");
            }
            return;
        }
        // A one-line measure would count tags as text and put all the lines in a row, so the
        // label's own size hint is used, and the one-line check below is skipped.
        if (rich || text.contains(u'\n')) {
            const QSize needed = label->sizeHint();
            if (needed.width() > label->width() || needed.height() > label->height())
                report(text, needed.width(), label->width(), "wide (several lines)");
            return;
        }
    }
    // The pair holds the caption and the width it has. Controls for which there is no pair go on
    // to the checks below.
    if (const auto caption = OneLineCaption(control)) {
        const int needed = CaptionWidth(control, caption->first, control.font());
        if (needed > caption->second)
            report(caption->first, needed, caption->second, "wide");
        if (const auto *label = qobject_cast<const QLabel *>(&control)) {
            if (label->fontMetrics().height() > label->contentsRect().height())
                report(label->text(),
                       label->fontMetrics().height(),
                       label->contentsRect().height(),
                       "high");
        }
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(&control)) {
        // initFrom fills in only what all controls share. Whether the box is editable and framed
        // has to be set by hand, since the style may place the edit field differently for each.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int room = combo->style()
                             ->subControlRect(QStyle::CC_ComboBox,
                                              &option,
                                              QStyle::SC_ComboBoxEditField,
                                              combo)
                             .width();
        // Every entry is measured, not only the current one, since any of them may be chosen
        // later.
        for (int i = 0; i < combo->count(); ++i) {
            const int needed = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
            if (needed > room)
                report(combo->itemText(i), needed, room, "wide");
        }
    }
    if (const auto *tabs = qobject_cast<const QTabBar *>(&control)) {
        // Every tab at the width its text asks for, none cut short or scrolled away.
        int shown = 0;
        for (int i = 0; i < tabs->count(); ++i)
            shown += tabs->tabRect(i).width();
        const int wanted = tabs->sizeHint().width();
        // Two ways to fail: for a wanted width of 300, tabs adding up to 260 were squeezed, and
        // tabs adding up to 300 in a bar 250 wide do not all show at once.
        if (shown < wanted || wanted > tabs->width()) {
            QStringList texts;
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
            report(texts.join(u'|'), wanted, tabs->width(), "wide (the tabs)");
        }
    }
    if (const auto *header = qobject_cast<const QHeaderView *>(&control)) {
        for (int i = 0; i < header->count(); ++i) {
            // A hidden section has size 0, so any title would seem too wide for it; without a
            // model there is no title to ask for.
            if (header->isSectionHidden(i) || !header->model())
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.section = i;
            option.text = header->model()->headerData(i, header->orientation()).toString();
            if (option.text.isEmpty())
                continue;
            // The style adds its own margins around the title, so the bare text width would be too
            // small a measure.
            const int needed = header->style()
                                   ->sizeFromContents(QStyle::CT_HeaderSection,
                                                      &option,
                                                      QSize(),
                                                      header)
                                   .width();
            if (needed > header->sectionSize(i))
                report(option.text, needed, header->sectionSize(i), "wide (a column)");
        }
    }
}

// Every visible control under root (root too) whose text does not fit it, and every pair of
// overlapping visible siblings. A dialog laid out by a layout has at least the room its layout
// asks for.
inline TFitFindings WalkTexts(const QWidget &root)
{
    TFitFindings findings;
    std::vector<const QWidget *> controls{&root};
    for (const QWidget *widget : root.findChildren<QWidget *>()) {
        // isVisibleTo asks whether the control would show if root did, so the walk also works on a
        // window not yet shown. Child windows are left out, as their geometry is not relative to a
        // parent here.
        if (!widget->isWindow() && widget->isVisibleTo(&root))
            controls.push_back(widget);
    }
    for (const QWidget *control : controls) {
        CheckControlTexts(*control, findings.Problems);
        // Root is measured for its texts only: it may have no parent, and as a window its geometry
        // is in screen coordinates.
        if (control != &root) {
            const QWidget *parent = control->parentWidget();
            const QRect inside = parent->rect();
            // Qt's own parts of its controls are their control's business.
            const bool own = control->objectName().isEmpty()
                             || control->objectName().startsWith(QLatin1String("qt_"));
            if (!own && !inside.contains(control->geometry()))
                findings.Problems.push_back(Quoted(*control, {}) + " is outside its parent "
                                            + parent->objectName().toStdString());
            if (own)
                continue;
            for (const QObject *other : parent->children()) {
                const auto *sibling = qobject_cast<const QWidget *>(other);
                // Comparing addresses skips the control itself and takes each pair once, from the
                // lower address. The sibling must pass the same tests as the control: visible, no
                // window, and named by the program.
                if (!sibling || sibling <= control || sibling->isWindow()
                    || !sibling->isVisibleTo(&root) || sibling->objectName().isEmpty()
                    || sibling->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                // Touching is no overlap: controls 10 wide at x 0 and x 10 share no pixel.
                if (sibling->geometry().intersects(control->geometry())) {
                    std::string first = control->objectName().toStdString();
                    std::string second = sibling->objectName().toStdString();
                    // Which of the two comes first above depends on their addresses, which change
                    // from run to run; sorting the names makes the entry the same each time.
                    if (second < first)
                        std::swap(first, second);
                    findings.Overlaps.insert(first + " and " + second);
                }
            }
        }
    }
    // Either direction is enough to fail: a window of 400 x 300 whose layout needs 420 x 280 is
    // reported for its width alone. A root that is no window, or has no layout, is not checked
    // here.
    if (root.isWindow() && root.layout()) {
        const QSize needed = root.layout()->totalMinimumSize();
        if (needed.width() > root.width() || needed.height() > root.height())
            findings.Problems.push_back(
                Quoted(root, root.windowTitle()) + " is " + std::to_string(root.width()) + " x "
                + std::to_string(root.height()) + ", its layout needs "
                + std::to_string(needed.width()) + " x " + std::to_string(needed.height()));
    }
    return findings;
}

} // namespace zorblet::test
