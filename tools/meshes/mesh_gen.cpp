// Writes the game's four models as C++ source: static vertex lists of six floats (x, y, z, u, v and
// an unread w) and 32-bit index lists, in the layout world/mesh.h declares.
#include <cstdio>
#include <string>

#include "models.h"

namespace {

// Each vertex goes on its own line with %.5g, so x, y, z, u and v keep five significant digits
// (12.345678 is written as 12.346). The sixth float is always written as 0.
void WriteVertices(std::FILE* out, const std::string& name, const Model& model) {
  std::fprintf(out, "float %s[] = {\n", name.c_str());
  for (const ModelVertex& v : model.vertices) {
    std::fprintf(out, "    %.5g, %.5g, %.5g, %.5g, %.5g, 0,\n", v.pos.x, v.pos.y, v.pos.z, v.u, v.v);
  }
  std::fprintf(out, "};\n");
}

// A line break and indent come before indices 0, 24, 48 and so on, so each output line holds at
// most 24 indices. Every index, the last one included, is followed by a comma, which a C++ brace
// list accepts.
void WriteIndices(std::FILE* out, const std::string& name, const Model& model) {
  std::fprintf(out, "const unsigned %s[] = {", name.c_str());
  for (size_t i = 0; i < model.indices.size(); ++i) {
    std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : " ", model.indices[i]);
  }
  std::fprintf(out, "\n};\n");
}

// The array names are built as "k" + name + "Vertices" and "k" + name + "Indices" ("Bomb" gives
// kBombVertices and kBombIndices). The MeshValue calls in main spell the same names out
// separately, so both places must change together.
void WriteMesh(std::FILE* out, const std::string& name, const Model& model) {
  WriteVertices(out, "k" + name + "Vertices", model);
  WriteIndices(out, "k" + name + "Indices", model);
}

// Gives the text of a brace initializer in the order array, vertex count, array, index count. The
// counts are vertices and indices, not floats. For the 25 by 25 landscape grid this gives
// {kLandscapeVertices, 625, kLandscapeIndices, 3456}, since 24 × 24 cells × 6 indices = 3456.
std::string MeshValue(const std::string& vertices, const std::string& indices, const Model& model) {
  return "{" + vertices + ", " + std::to_string(model.vertices.size()) + ", " + indices + ", " +
         std::to_string(model.indices.size()) + "}";
}

}  // namespace

// Returns 2 on a wrong argument count, and 1 if the output cannot be opened or fclose reports
// failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <mesh_data.cpp>\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  Model bombModel = bomb::Build(), enemyModel = enemy::Build(), landscapeModel = landscape::Build();
  // Pose n is stored at index n - 1, which is why the names below use pose + 1.
  Model heroPoses[3] = {hero::Build(1), hero::Build(2), hero::Build(3)};

  std::fprintf(out, "// Written by the mesh generator in tools/meshes at build time.\n");
  // The arrays go into an anonymous namespace in the generated file, so they have internal linkage
  // there. Only the Mesh objects written after the namespace closes are visible to other
  // translation units.
  std::fprintf(out, "#include \"world/mesh.h\"\n\nnamespace {\n\n");
  WriteMesh(out, "Bomb", bombModel);
  WriteMesh(out, "Enemy", enemyModel);
  WriteMesh(out, "Landscape", landscapeModel);
  for (int pose = 0; pose < 3; ++pose) {
    WriteVertices(out, "kHeroPose" + std::to_string(pose + 1) + "Vertices", heroPoses[pose]);
  }
  WriteIndices(out, "kHeroIndices", heroPoses[0]);  // the poses differ in positions only
  std::fprintf(out, "\n}  // namespace\n\n");
  std::fprintf(out, "const Mesh BombMesh = %s;\n",
               MeshValue("kBombVertices", "kBombIndices", bombModel).c_str());
  std::fprintf(out, "const Mesh EnemyMesh = %s;\n",
               MeshValue("kEnemyVertices", "kEnemyIndices", enemyModel).c_str());
  std::fprintf(out, "const Mesh LandscapeMesh = %s;\n",
               MeshValue("kLandscapeVertices", "kLandscapeIndices", landscapeModel).c_str());
  // HeroMesh[0] is pose 1 (leaning toward +y). All three entries share kHeroIndices, and each
  // takes its counts from its own pose's model.
  std::fprintf(out, "const Mesh HeroMesh[3] = {\n");
  for (int pose = 0; pose < 3; ++pose) {
    std::fprintf(out, "    %s,\n",
                 MeshValue("kHeroPose" + std::to_string(pose + 1) + "Vertices", "kHeroIndices",
                           heroPoses[pose]).c_str());
  }
  std::fprintf(out, "};\n");
  // The fclose result decides the exit status, so a failure while flushing the last buffered
  // output still yields 1.
  return std::fclose(out) == 0 ? 0 : 1;
}
