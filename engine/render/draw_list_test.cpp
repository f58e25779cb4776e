/*
 * Checks that a refilled DrawList reuses its memory, that boxes are placed correctly and that long
 * label text is cut between characters.
 */
#include "engine/render/draw_list.h"

#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(DrawList, ClearKeepsTheStorageForTheNextFrame) {
  DrawList list;
  for (int i = 0; i < 1000; ++i) list.AddBox(PrimitiveMesh::Cube, {i, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  list.AddBox(PrimitiveMesh::Sphere, {0, 1, 0}, {2, 2, 2}, {0, 1, 0, 1});
  list.AddLabel({0, 0, 0}, "+5", {1, 1, 1, 1});
  // Taken once the vector has grown to 1000 cubes; the same address after the refill means no new
  // block was needed.
  const DrawInstance* storage = list.Instances(PrimitiveMesh::Cube).data();
  EXPECT_EQ(list.InstanceCount(), 1001u);

  list.Clear();
  EXPECT_EQ(list.InstanceCount(), 0u);
  EXPECT_TRUE(list.Labels().empty());
  for (int i = 0; i < 1000; ++i) list.AddBox(PrimitiveMesh::Cube, {i, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  EXPECT_EQ(list.Instances(PrimitiveMesh::Cube).data(), storage) << "the frame reallocated";
}

TEST(DrawList, AddBoxScalesThenPlaces) {
  DrawList list;
  list.AddBox(PrimitiveMesh::Cube, {1, 2, 3}, {4, 5, 6}, {1, 1, 1, 1});
  const glm::mat4& m = list.Instances(PrimitiveMesh::Cube)[0].model;
  // Scaling comes first: 0.5 * 4 + 1 = 3, 0.5 * 5 + 2 = 4.5 and 0.5 * 6 + 3 = 6. Moving first
  // would give x = 6.
  glm::vec4 corner = m * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_EQ(glm::vec3(corner), glm::vec3(3.0f, 4.5f, 6.0f));
}

TEST(DrawList, LabelTextIsCutWithoutSplittingACharacter) {
  struct Case {
    std::string text;
    std::string kept;
  };
  const std::string thirtyOne(31, '9');
  // The limit is 31 bytes. In the last case 29 + 2 fills it exactly, so the two-byte character
  // stays and only the x goes.
  const Case cases[] = {
      {"+25", "+25"},
      {"", ""},
      {thirtyOne, thirtyOne},
      {thirtyOne + "12", thirtyOne},
      // 30 ASCII bytes then a two-byte character: only its first byte would fit, so it goes.
      {std::string(30, '1') + "\xC3\xA9", std::string(30, '1')},
      {std::string(29, '1') + "\xC3\xA9" + "x", std::string(29, '1') + "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    DrawList list;
    EXPECT_EQ(list.AddLabel({0, 0, 0}, c.text, {1, 1, 1, 1}).Text(), c.kept) << c.text;
  }
}

}  // namespace
}  // namespace Engine
