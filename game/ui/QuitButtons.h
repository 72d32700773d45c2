#pragma once

class SceneObject;

// Where the app cannot quit (a web page cannot close its tab), the buttons of the scene
// that holds `inScene` whose click is bound to ExitGame are hidden: pressed, they would
// stop the game and leave the page frozen on its last frame.
void HideQuitButtonsWhereTheAppCannotQuit(SceneObject* inScene);
