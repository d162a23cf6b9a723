#pragma once

namespace orvak {

// Whether the desktop says a screen reader is in use: GNOME's setting
// org.gnome.desktop.a11y.applications screen-reader-enabled, which the
// desktop's accessibility settings and Orca itself turn on. False where
// the setting is not installed.
bool screenReaderEnabled();

}  // namespace orvak
