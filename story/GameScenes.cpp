/*
 * Joins the scenes of the three acts, in playing order, into one vector and moves it into a single
 * table, built on the first call and shared by later ones.
 */
#include "story/GameScenes.h"

#include <vector>

#include "story/ActOne.h"
#include "story/ActThree.h"
#include "story/ActTwo.h"

namespace orvak {

namespace {

std::vector<Scene> gameScenes() {
  std::vector<Scene> scenes;
  for (const std::span<const Scene> act :
       {actOneScenes(), actTwoScenes(), actThreeScenes()}) {
    scenes.insert(scenes.end(), act.begin(), act.end());
  }
  return scenes;
}

}  // namespace

const SceneTable& gameSceneTable() {
  // Built once and never changed.
  static const SceneTable table(gameScenes());
  return table;
}

}  // namespace orvak
