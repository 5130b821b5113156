// The version records and manifests of the built Windows programs, read as Windows reads them:
// both programs and the setup carry the project's version and their texts; both programs declare
// per-monitor DPI awareness (v2) and UTF-8 as their code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Expected {
  const char* file;  // relative to the build folder
  const wchar_t* description;
  const wchar_t* productName;
};

// The two programs share a product name, while the setup has its own; all three file descriptions
// differ.
const Expected kFiles[] = {
    {"game/Boomvale.exe", L"Mazeburst MFC Application", L"Mazeburst Application"},
    {"game/BoomvaleUninst.exe", L"Boomvale Uninstall", L"Mazeburst Application"},
    {"Boomvale-Setup.exe", L"Boomvale Setup", L"Boomvale"},
};
// The setup's manifest is the installer tool's own.
const char* const kPrograms[] = {"game/Boomvale.exe", "game/BoomvaleUninst.exe"};

// The project's version, "a.b.c.d", as its four numbers (missing ones 0) and as wide text.
std::vector<DWORD> VersionNumbers() {
  std::vector<DWORD> numbers;
  std::string text = BOOMVALE_PROJECT_VERSION;
  // The end of the text acts as a final dot. For "1.2": 1 is read at start 0; then dot is clamped
  // to size 3 and 2 is read; start becomes 4, which ends the loop. resize then pads the result to
  // {1, 2, 0, 0}.
  for (size_t start = 0; start <= text.size();) {
    size_t dot = std::min(text.find('.', start), text.size());
    numbers.push_back(std::stoul(text.substr(start, dot - start)));
    start = dot + 1;
  }
  numbers.resize(4, 0);
  return numbers;
}

// Widening byte by byte is right only for ASCII, which a version of digits and dots is.
std::wstring VersionText() {
  const std::string text = BOOMVALE_PROJECT_VERSION;
  return std::wstring(text.begin(), text.end());
}

std::wstring PathOf(const char* file) {
  std::string path = std::string("Z:") + BOOMVALE_BUILD_DIR + "/" + file;
  return std::wstring(path.begin(), path.end());
}

std::wstring Text(std::vector<char>& record, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  // Only the 040904b0 string table is queried, so texts filed under another language or code page
  // come back empty.
  std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
  if (!VerQueryValueW(record.data(), query.c_str(), &value, &length) || length == 0) return {};
  // The value points into record, so it is copied into the returned string while record is still
  // alive.
  return static_cast<const wchar_t*>(value);
}

class VersionRecordTest : public testing::TestWithParam<Expected> {};

TEST_P(VersionRecordTest, VersionAndTexts) {
  const std::wstring path = PathOf(GetParam().file);
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u) << GetParam().file << " has no version record";
  std::vector<char> record(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, record.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const std::vector<DWORD> version = VersionNumbers();
  EXPECT_EQ(fixed->dwFileVersionMS, version[0] << 16 | version[1]);
  EXPECT_EQ(fixed->dwFileVersionLS, version[2] << 16 | version[3]);
  EXPECT_EQ(fixed->dwProductVersionMS, version[0] << 16 | version[1]);
  EXPECT_EQ(fixed->dwProductVersionLS, version[2] << 16 | version[3]);
  EXPECT_EQ(Text(record, L"FileVersion"), VersionText());
  EXPECT_EQ(Text(record, L"ProductVersion"), VersionText());
  EXPECT_EQ(Text(record, L"FileDescription"), GetParam().description);
  EXPECT_EQ(Text(record, L"ProductName"), GetParam().productName);
}

class ManifestTest : public testing::TestWithParam<const char*> {};

TEST_P(ManifestTest, DpiAwareAndUtf8) {
  // Loading as a data file and image resource maps the program only for its resources; none of its
  // code runs.
  HMODULE module = LoadLibraryExW(PathOf(GetParam()).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  // Type 24 is the manifest resource type, and id 1 is the manifest Windows applies to an
  // executable.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr) << GetParam() << " has no manifest";
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  // The bytes belong to the loaded module, so they are copied before FreeLibrary releases it.
  const std::string manifest(bytes, SizeofResource(module, found));
  FreeLibrary(module);
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos) << manifest;
}

INSTANTIATE_TEST_SUITE_P(BuiltFiles, VersionRecordTest, testing::ValuesIn(kFiles));
INSTANTIATE_TEST_SUITE_P(BuiltPrograms, ManifestTest, testing::ValuesIn(kPrograms));

}  // namespace
