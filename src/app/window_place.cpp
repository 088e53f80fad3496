// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_place.h"

#include <QRegularExpression>

#include <algorithm>

namespace zorblet {

namespace {

// Far beyond any desktop: a value outside is no place the window has been.
constexpr std::int32_t FarthestCoordinate = 1'000'000;
// With edges within a million and sides within this, the sums of edge and side made below stay far
// inside an int.
constexpr std::int32_t LargestSide = 100'000;

std::optional<std::int32_t> ReadInRange(TSettingsStore &store,
                                        const char *name,
                                        std::int32_t lowest,
                                        std::int32_t highest)
{
    return ReadIntInRange(store, WindowKeyPath, name, lowest, highest);
}

// A number of the geometry syntax; digits beyond any desktop stand for the farthest.
int GeometryNumber(const QString &digits)
{
    bool ok = false;
    // The syntax lets only digits through, so the conversion fails only on a number too long for
    // 64 bits; that and 5000000 both give 1000000.
    const qlonglong value = digits.toLongLong(&ok);
    return ok ? int(std::min<qlonglong>(value, FarthestCoordinate)) : FarthestCoordinate;
}

bool ReadFlag(TSettingsStore &store, const char *name)
{
    // A flag that yields no value counts as not set.
    return zorblet::ReadFlag(store, WindowKeyPath, name).value_or(false);
}

} // namespace

std::optional<TWindowPlace> LoadWindowPlace(TSettingsStore &store)
{
    const auto left = ReadInRange(store, "Left", -FarthestCoordinate, FarthestCoordinate);
    const auto top = ReadInRange(store, "Top", -FarthestCoordinate, FarthestCoordinate);
    const auto width = ReadInRange(store, "Width", 1, LargestSide);
    const auto height = ReadInRange(store, "Height", 1, LargestSide);
    // The four numbers stand or fall together: a single one absent or out of range discards the
    // place, and the flags and zoom are not read.
    if (!left || !top || !width || !height)
        return std::nullopt;
    TWindowPlace place;
    place.Normal = QRect(*left, *top, *width, *height);
    place.Maximised = ReadFlag(store, "Maximized");
    place.FullScreen = ReadFlag(store, "FullScreen");
    const TZoomSettings zoom = LoadZoomSettings(store);
    place.ZoomPercent = zoom.ZoomPercent;
    place.Fit = zoom.Fit;
    return place;
}

bool StoreWindowPlace(TSettingsStore &store, const TWindowPlace &place)
{
    bool stored = true;
    const auto write = [&](const char *name, std::int32_t value) {
        // The write stands before the && so that one failure does not skip the values after it,
        // while the result stays false.
        stored = store.WriteInt(WindowKeyPath, name, value) && stored;
    };
    write("Left", place.Normal.left());
    write("Top", place.Normal.top());
    write("Width", place.Normal.width());
    write("Height", place.Normal.height());
    write("Maximized", place.Maximised ? 1 : 0);
    write("FullScreen", place.FullScreen ? 1 : 0);
    // The zoom is kept as it changes; written again as it stands, unchanged, it would put this
    // copy's zoom over the one another copy chose since.
    const TZoomSettings zoom{place.ZoomPercent, place.Fit};
    if (LoadZoomSettings(store) == zoom)
        return stored;
    return StoreZoomSettings(store, zoom) && stored;
}

// Picks a screen, shrinks the client area to the room inside the frame, then moves it. On a
// 1920x1080 screen at 0,0 with a frame of 1 left, 30 top, 1 right and 1 bottom, the room is
// 1918x1049 from 1,30; an 800x600 client at 1800,100 moves to 1119,100.
QRect ClampToScreens(const QRect &client, const QMargins &frame, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return client;
    const QRect outer = client.marginsAdded(frame);
    QRect screen = screens.front();
    qint64 largestOverlap = 0;
    for (const QRect &candidate : screens) {
        const QRect overlap = candidate.intersected(outer);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        // Strictly larger, so of two equal overlaps the earlier screen wins, and with no overlap
        // the first screen stays.
        if (!overlap.isEmpty() && area > largestOverlap) {
            largestOverlap = area;
            screen = candidate;
        }
    }
    // The room the client area has on that screen once the frame is around it.
    const QRect room = screen.marginsRemoved(frame);
    QRect placed = client;
    placed.setWidth(std::min(client.width(), room.width()));
    placed.setHeight(std::min(client.height(), room.height()));
    // Shrinking has to come first: std::clamp needs its lower bound not above the upper, which
    // holds once the client is no wider than the room. The 1 is added because QRect's right is
    // left + width - 1.
    placed.moveLeft(std::clamp(client.left(), room.left(), room.right() - placed.width() + 1));
    placed.moveTop(std::clamp(client.top(), room.top(), room.bottom() - placed.height() + 1));
    return placed;
}

std::optional<TGeometryRequest> ParseGeometryRequest(const QString &text)
{
    // [=][WIDTH][xHEIGHT][{+-}X[{+-}Y]], the size's parts numbered 1 to 3, the offsets' 4 to 7.
    static const QRegularExpression syntax(QStringLiteral("^=?(?:(\\d+)?[xX](\\d+)|(\\d+))?"
                                                          "(?:([+-])(\\d+)(?:([+-])(\\d+))?)?$"));
    const QRegularExpressionMatch match = syntax.match(text);
    // Every part of the pattern is optional, so it also matches an empty text and a lone "=",
    // which ask for nothing.
    if (!match.hasMatch() || text.isEmpty() || text == QLatin1String("="))
        return std::nullopt;
    const auto number = [&match](int group) -> std::optional<int> {
        if (match.captured(group).isEmpty())
            return std::nullopt;
        return GeometryNumber(match.captured(group));
    };
    TGeometryRequest request;
    // A width followed by a height lands in group 1, a width alone in group 3: "800x600" fills 1
    // and 2, "800" only 3, "x600" only 2.
    request.Width = number(1) ? number(1) : number(3);
    request.Height = number(2);
    request.X = number(5);
    request.Y = number(7);
    // A group that took no part is captured as empty, so a missing offset leaves its flag false.
    request.FromRight = match.captured(4) == QLatin1String("-");
    request.FromBottom = match.captured(6) == QLatin1String("-");
    return request;
}

QRect PlaceAsked(const TGeometryRequest &request,
                 const QRect &client,
                 const QMargins &frame,
                 const QList<QRect> &screens)
{
    QRect placed = client;
    // A width of 0 is raised to 1, as is a height below, so the rectangle is never empty.
    if (request.Width)
        placed.setWidth(std::max(*request.Width, 1));
    if (request.Height)
        placed.setHeight(std::max(*request.Height, 1));
    QRect desktop;
    for (const QRect &screen : screens)
        desktop |= screen;
    // Taken after the new size is set, since offsets from the right and bottom need the outer size
    // of the window asked for.
    const QRect outer = placed.marginsAdded(frame);
    if (request.X) {
        // For "640x480-0+20" on a desktop 1920 wide from 0, with a frame of 1 on either side, the
        // outer width is 642, the frame starts at 1278 and the client at 1279.
        const int left = request.FromRight
                             ? desktop.left() + desktop.width() - *request.X - outer.width()
                             : *request.X;
        placed.moveLeft(left + frame.left());
    }
    if (request.Y) {
        const int top = request.FromBottom
                            ? desktop.top() + desktop.height() - *request.Y - outer.height()
                            : *request.Y;
        placed.moveTop(top + frame.top());
    }
    // With no screens the desktop is empty and this returns the rectangle unclamped.
    return ClampToScreens(placed, frame, screens);
}

} // namespace zorblet
