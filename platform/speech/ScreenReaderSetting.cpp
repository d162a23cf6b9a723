#include "platform/speech/ScreenReaderSetting.h"

#include <gio/gio.h>

namespace orvak {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.a11y.applications";
constexpr const char* kKey = "screen-reader-enabled";

// GLib's own complaints (a desktop without the settings' store, say) are
// no business of the player's: the answer is then no.
void quiet(const gchar* /*domain*/,
           GLogLevelFlags /*level*/,
           const gchar* /*message*/,
           gpointer /*data*/) {}

}  // namespace

bool screenReaderEnabled() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) {
    return false;
  }
  GSettingsSchema* schema =
      g_settings_schema_source_lookup(source, kSchema, TRUE);
  if (schema == nullptr) {
    return false;
  }
  bool enabled = false;
  if (g_settings_schema_has_key(schema, kKey) != FALSE) {
    const guint handler = g_log_set_handler(
        "GLib-GIO",
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
        quiet, nullptr);
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    enabled = g_settings_get_boolean(settings, kKey) != FALSE;
    g_object_unref(settings);
    g_log_remove_handler("GLib-GIO", handler);
  }
  g_settings_schema_unref(schema);
  return enabled;
}

}  // namespace orvak
