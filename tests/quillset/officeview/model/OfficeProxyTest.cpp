// The proxy look-up through the desktop's resolver: the desktop's proxy
// settings (in memory, as a GNOME session keeps them) decide, for the address
// asked about.
#include <cstdlib>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "quillset/officeview/model/OfficeSeams.h"

namespace {

// The desktop's proxy settings of this process, put back after each case.
class DesktopProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_proxy = g_settings_new("org.gnome.system.proxy");
    m_http = g_settings_new("org.gnome.system.proxy.http");
    m_https = g_settings_new("org.gnome.system.proxy.https");
  }
  void TearDown() override {
    for (GSettings* s : {m_proxy, m_http, m_https}) {
      GSettingsSchema* schema = nullptr;
      g_object_get(s, "settings-schema", &schema, nullptr);
      gchar** keys = g_settings_schema_list_keys(schema);
      for (gchar** k = keys; *k; ++k) g_settings_reset(s, *k);
      g_strfreev(keys);
      g_settings_schema_unref(schema);
      g_object_unref(s);
    }
  }
  void Manual(const char* host, int port, const char* ignored = nullptr) {
    g_settings_set_string(m_proxy, "mode", "manual");
    g_settings_set_string(m_http, "host", host);
    g_settings_set_int(m_http, "port", port);
    g_settings_set_string(m_https, "host", "secure.proxy.test");
    g_settings_set_int(m_https, "port", 8443);
    if (ignored) {
      const gchar* hosts[] = {ignored, nullptr};
      g_settings_set_strv(m_proxy, "ignore-hosts", hosts);
    }
  }
  static bool Look(const char* target, String& proxy, String& user, String& password) {
    // The resolver hears of changed settings on the main context.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    officeview::DesktopProxyLookup lookup(5000);
    return lookup.Lookup(String(target), proxy, user, password);
  }

  GSettings* m_proxy = nullptr;
  GSettings* m_http = nullptr;
  GSettings* m_https = nullptr;
};

TEST_F(DesktopProxyTest, TheDesktopsManualProxyForTheAddressAskedAbout) {
  Manual("proxy.test", 3128);
  String proxy, user, password;
  ASSERT_TRUE(Look("http://www.example.com/", proxy, user, password));
  EXPECT_EQ(proxy, "proxy.test:3128");
  EXPECT_TRUE(user.empty());
  EXPECT_TRUE(password.empty());
  // Each scheme has its own proxy: the address decides, not the last entry.
  ASSERT_TRUE(Look("https://www.example.com/", proxy, user, password));
  EXPECT_EQ(proxy, "secure.proxy.test:8443");
}

TEST_F(DesktopProxyTest, TheLoginOfTheDesktopsProxyComesWithIt) {
  Manual("proxy.test", 3128);
  g_settings_set_boolean(m_http, "use-authentication", TRUE);
  g_settings_set_string(m_http, "authentication-user", "ann");
  g_settings_set_string(m_http, "authentication-password", "s3cret:1");
  String proxy, user, password;
  ASSERT_TRUE(Look("http://www.example.com/", proxy, user, password));
  EXPECT_EQ(proxy, "proxy.test:3128");
  EXPECT_EQ(user, "ann");
  EXPECT_EQ(password, "s3cret:1");
}

TEST_F(DesktopProxyTest, ADirectConnectionOrAnAddressOutsideIsNoProxy) {
  String proxy, user, password;
  g_settings_set_string(m_proxy, "mode", "none");
  EXPECT_FALSE(Look("http://www.example.com/", proxy, user, password));
  // A host the desktop lets through directly gets no proxy.
  Manual("proxy.test", 3128, "www.example.com");
  EXPECT_FALSE(Look("http://www.example.com/", proxy, user, password));
  EXPECT_TRUE(Look("http://other.example.com/", proxy, user, password));
  // Only absolute web addresses are asked about.
  for (const char* target : {"", "ftp://www.example.com/", "www.example.com", "file:///etc/passwd"}) {
    EXPECT_FALSE(Look(target, proxy, user, password)) << target;
    EXPECT_TRUE(proxy.empty() && user.empty() && password.empty()) << target;
  }
}

}  // namespace

// The desktop's settings live in this process's memory, as a GNOME session
// reads them; set before the resolver is first made.
int main(int argc, char** argv) {
  setenv("GSETTINGS_BACKEND", "memory", 1);
  setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
