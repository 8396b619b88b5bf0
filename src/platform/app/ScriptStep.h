#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace Orchardine::Platform
{

// One line of a `--script` file.
struct ScriptStep
{
    enum class Kind
    {
        Wait,      // wait S: seconds of main-loop time
        Frames,    // frames N
        Tap,       // tap X Y: screen pixels, (0, 0) at the top left as screenshots show them
        Drag,      // drag X1 Y1 X2 Y2 S: press at the first point, move to the second over S seconds, release
        TapTile,   // tap-tile X Y LAYER: the screen point over that board cell
        TapObject, // tap-object NAME: the centre of the named interface object
        Ad,        // ad reward | ad close: press a button of the shown test advertisement
        PowerUp,   // power-up NAME: press the button of that power-up
        State,     // state FILE
        Screenshot, // screenshot FILE
        Pause,
        Resume,
        FocusLost,
        Clock, // clock S: move the wall clock by S seconds (negative: backwards)
        Quit
    };

    Kind kind = Kind::Frames;
    int line = 0;
    double seconds = 0;
    long frames = 0;
    glm::vec2 point{0.0f};
    glm::vec2 to{0.0f}; // where a drag ends
    int x = 0, y = 0, layer = 0;
    std::string text; // file, object or power-up name; "reward" or "close" for an ad step
};

} // namespace Orchardine::Platform
