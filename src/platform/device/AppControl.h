#pragma once

namespace rimshot {

class Scene;

// Ending the program from the game: the backends stop the frame loop after the frame in which it was asked.
class AppControl {
public:
    static void Quit(Scene& scene);
};

} // namespace rimshot
