// Every picture a layout names and every sound the game plays exists in the
// built resources, so no screen shows a hole and no event is silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/util/AudioUtil.h"
#include "engine/core/FileUtils.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Walks the layout tree depth first and adds a pair of picture and layout file for each name
// found. The same "where" goes down to every child, so a missing picture deep in a layout is still
// reported with the file that names it.
void collectPictures(const nlohmann::json& node, const std::string& where, std::vector<std::pair<std::string, std::string>>& out) {
  for (const char* key : {"image", "normal", "pressed", "disabled", "selectedImage"}) {
    // The contains check comes first because operator[] on a const json object has no defined
    // result for a missing key. Values that are not strings, and empty names, are passed over and
    // never looked up.
    if (node.contains(key) && node[key].is_string() && !node[key].get<std::string>().empty())
      out.emplace_back(node[key].get<std::string>(), where);
  }
  // A node without "children" ends the recursion.
  if (node.contains("children"))
    for (const auto& c : node["children"]) collectPictures(c, where, out);
}

class BuiltResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // FileUtils is one shared object, so the search paths are set again before each test. Pictures
    // and sounds are looked up under the build directory, while the layouts are read from the
    // source tree.
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
  }
};

}  // namespace

TEST_F(BuiltResources, EveryPictureALayoutNamesExists) {
  std::vector<std::pair<std::string, std::string>> pictures;
  const std::filesystem::path res = std::string(BILLIARDS_SOURCE_DIR) + "/res";
  int layouts = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(res)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    // With exceptions turned off a broken file gives a discarded value instead of throwing, so the
    // next line can name the file.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << e.path() << " is not valid JSON";
    if (!doc.contains("root")) continue;
    ++layouts;
    collectPictures(doc["root"], std::filesystem::relative(e.path(), res).string(), pictures);
  }
  // With no layout found the list would be empty and the loop below would pass without checking
  // anything.
  EXPECT_GT(layouts, 0);
  for (const auto& [pic, layout] : pictures)
    EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(pic)) << layout << " names the missing picture " << pic;
}

TEST_F(BuiltResources, EverySoundTheGamePlaysExists) {
  for (const auto& s : game::allSoundPaths())
    EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(s)) << "missing sound " << s;
}

TEST_F(BuiltResources, TheFontsAreCopiedBesideTheGame) {
  for (const char* f : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "fonts/wqy-microhei.ttc"})
    EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(f)) << f;
}

TEST_F(BuiltResources, TheScoreParticleDefinitionParsesAndNamesAnExistingPicture) {
  auto text = eng::FileUtils::getInstance().getStringFromFile("Default/defaultParticle.plist");
  // The text is dereferenced below, which is undefined for an empty optional, so the test has to
  // stop here when the file can't be read.
  ASSERT_TRUE(text.has_value());
  eng::ParticleDef def;
  std::string error;
  ASSERT_TRUE(eng::ParticleSystem::parseDef(*text, def, error)) << error;
  EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(def.texture)) << def.texture;
  EXPECT_GT(def.duration, 0) << "a burst, not a fountain";
}
