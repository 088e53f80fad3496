// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Finding a control by the name tests and translation know it under, in a window or in a part
// of one built alone.

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace zorblet::test {

// The control of this kind found by name under root. A missing one fails the test: the
// exception ends it, and GoogleTest reports it with the name.
template<typename Widget>
Widget *Control(const QObject &root, const char *name)
{
    auto *control = root.findChild<Widget *>(QString::fromLatin1(name));
    if (!control)
        throw std::runtime_error(std::string("no control named ") + name);
    return control;
}

// The settings dialog's page of this kind (the pages have no meta-objects of their own to find
// them by).
template<typename Page, typename Dialog>
Page &PageOf(Dialog &dialog)
{
    for (int i = 0; i < dialog.PageCount(); ++i) {
        if (auto *page = dynamic_cast<Page *>(dialog.Page(i)))
            return *page;
    }
    throw std::runtime_error("the dialog lacks a page");
}

} // namespace zorblet::test
