/*
 * Stores a window's placement in the registry and brings it back, adjusted to the minimum size and
 * the current screen. Registry values are in twips and window geometry is in pixels, so each
 * direction converts at the window's edge. Reading and the test for a stored placement share
 * ReadPlacement and NeverSaved, so both agree on what counts as stored.
 */
#include "FormPosition.h"

#include "core/Rounding.h"
#include "core/clsRegistry.h"
#include "platform/Twips.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::PixelsFromTwips;
using platform::TwipsFromPixels;
using platform::WindowState;

namespace {

struct Placement {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t State = 0;
};

const QString kWidth = u" Width"_s;
const QString kHeight = u" Height"_s;
const QString kLeft = u" Left"_s;
const QString kTop = u" Top"_s;
const QString kState = u" WindowState"_s;

Placement ReadPlacement(const clsRegistry& registry, const QString& key, const QString& form) {
    bool success = false;
    auto read = [&](const QString& suffix) {
        return registry.RegDWord(RegistryRoot::CurrentUser, key, form + suffix, success);
    };
    // The values fill Placement by position, so their order here must match the order of its
    // fields.
    return {read(kWidth), read(kHeight), read(kLeft), read(kTop), read(kState)};
}

bool NeverSaved(const Placement& p) {
    // Five zeros count as nothing stored; a single value other than 0 makes the placement a stored
    // one.
    return p.Width == 0 && p.Height == 0 && p.Left == 0 && p.Top == 0 && p.State == 0;
}

void Restore(platform::Window& form, const QString& key, int32_t minWidth, int32_t minHeight) {
    Placement p = ReadPlacement(clsRegistry{}, key, form.Name());
    const QSize screen = form.ScreenSize();
    const int32_t screenWidth = TwipsFromPixels(screen.width());
    const int32_t screenHeight = TwipsFromPixels(screen.height());
    if (NeverSaved(p)) {
        p.Width = minWidth;
        p.Height = minHeight;
        // Centres the form: a screen 28800 twips wide and a form of 9000 give 14400 - 4500 = 9900.
        p.Left = static_cast<int32_t>(RoundHalfToEven(screenWidth / 2.0 - p.Width / 2.0));
        p.Top = static_cast<int32_t>(RoundHalfToEven(screenHeight / 2.0 - p.Height / 2.0));
    } else {
        // Only the size is raised to the minimum; the stored position is taken as it is.
        p.Width = std::max(p.Width, minWidth);
        p.Height = std::max(p.Height, minHeight);
    }
    if (p.State == static_cast<int32_t>(WindowState::Minimized))
        p.State = static_cast<int32_t>(WindowState::Normal);
    // Tested after the minimum was applied, so a minimum size larger than the screen also opens
    // the form maximised.
    if (screenWidth < p.Width || screenHeight < p.Height)
        p.State = static_cast<int32_t>(WindowState::Maximized);
    // Reduces the stored number to two states; an unknown value opens the form as normal.
    const auto state = p.State == static_cast<int32_t>(WindowState::Maximized) ? WindowState::Maximized
                                                                               : WindowState::Normal;
    // The state is set before the geometry, and a maximised form gets no geometry at all.
    form.SetState(state);
    if (state == WindowState::Normal)
        form.SetGeometry(QRect(PixelsFromTwips(p.Left), PixelsFromTwips(p.Top), PixelsFromTwips(p.Width),
                               PixelsFromTwips(p.Height)));
}

void SavePlacement(const platform::Window& form, const QString& key) {
    const clsRegistry registry;
    bool success = false;
    auto write = [&](const QString& suffix, int32_t value) {
        registry.SetRegDWord(RegistryRoot::CurrentUser, key, form.Name() + suffix, success, value);
    };
    const WindowState state = form.State();
    // The state is written before the early return, so it is stored for a minimised or maximised
    // form too, while the four size and position values keep what the last normal save wrote.
    write(kState, static_cast<int32_t>(state));
    if (state != WindowState::Normal)
        return;
    const QRect geometry = form.Geometry();
    write(kWidth, TwipsFromPixels(geometry.width()));
    write(kHeight, TwipsFromPixels(geometry.height()));
    write(kLeft, TwipsFromPixels(geometry.x()));
    write(kTop, TwipsFromPixels(geometry.y()));
}

} // namespace

void FormPosition(platform::Window& Frm, const QString& Key, bool Save, int16_t MinWidth, int16_t MinHeight) {
    if (Save)
        SavePlacement(Frm, Key);
    else
        Restore(Frm, Key, MinWidth, MinHeight);
}

bool HasStoredPlacement(const QString& Key, const QString& FormName) {
    // Reads all five values anew on each call, and changes nothing.
    return !NeverSaved(ReadPlacement(clsRegistry{}, Key, FormName));
}
