#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace rimshot::testing {

// A component that writes "frame name.Hook" to a shared journal for every lifecycle hook, and runs an
// optional action in its OnUpdate.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string label) : journal(journal), label(std::move(label)) {}

    std::function<void(Probe&)> onUpdate;

    void OnCreate() override { Write("Create"); }
    void OnEnable() override { Write("Enable"); }
    void OnStart() override { Write("Start"); }
    void OnUpdate() override {
        Write("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDisable() override { Write("Disable"); }
    void OnDestroy() override { Write("Destroy"); }

    void Write(const std::string& hook) {
        journal.push_back(std::to_string(GetScene().time.frameCount) + " " + label + "." + hook);
    }

private:
    std::vector<std::string>& journal;
    std::string label;
};

} // namespace rimshot::testing
