#pragma once

#include "engine/ui/Element.h"

#include <map>
#include <string>
#include <vector>

namespace Quorvale::Engine::Ui {

// Each track's values are spread evenly over the duration and eased in between.
struct TweenClip {
    float duration = 0.25f;
    bool loops = false;
    std::vector<float> x, y, scale, rotation, alpha;
};

// Plays named clips on its element's pose. A finished clip holds its last values.
class Tweener final : public Element {
public:
    std::map<std::string, TweenClip, std::less<>> clips;
    std::string openingClip; // played whenever the object becomes active

    // Starts the clip of that name from its beginning, if there is one.
    void SetTrigger(std::string_view name);

private:
    void OnEnable() override;
    void Update() override;

    void Apply();

    std::string _current;
    const TweenClip* _playing = nullptr;
    float _time = 0;
};

} // namespace Quorvale::Engine::Ui
