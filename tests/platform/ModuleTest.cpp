#include <gnu/libc-version.h>
#include <gtest/gtest.h>
#include <wx/filename.h>

#include "platform/os/Module.h"

using namespace qvos;

static int g_anchor;

TEST(Module, FolderOfTheRunningProgram) {
  wxString folder = ModuleFolderOf(reinterpret_cast<const void*>(&g_anchor));
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(folder.StartsWith("/"));
  EXPECT_FALSE(folder.EndsWith("/"));
  EXPECT_TRUE(wxFileName::DirExists(folder));
  EXPECT_TRUE(ModulePathOf(&g_anchor).StartsWith(folder + "/"));
  EXPECT_EQ(ModuleFolderOf(nullptr), "");
}

TEST(Module, LoadsOnlyByAbsolutePath) {
  DynamicLibrary lib;
  EXPECT_FALSE(lib.Load("libm.so.6"));
  EXPECT_FALSE(lib.Load("./libm.so.6"));
  EXPECT_FALSE(lib.IsLoaded());
  EXPECT_FALSE(lib.Error().empty());
  EXPECT_FALSE(lib.Load("/nonexistent/libnothing.so"));
}

TEST(Module, LoadsAndResolvesSymbols) {
  // The C library's own path is absolute on every Debian machine. Its version
  // call is one no sanitizer runtime linked into the program replaces.
  DynamicLibrary lib;
  wxString libc = ModulePathOf(reinterpret_cast<const void*>(&gnu_get_libc_version));
  ASSERT_TRUE(libc.StartsWith("/"));
  ASSERT_TRUE(lib.Load(libc)) << lib.Error();
  EXPECT_NE(lib.Symbol("gnu_get_libc_version"), nullptr);
  EXPECT_EQ(lib.Symbol("no_such_symbol_here"), nullptr);
  lib.Unload();
  EXPECT_FALSE(lib.IsLoaded());
}
