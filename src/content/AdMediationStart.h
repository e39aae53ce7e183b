#pragma once

#include <string>

namespace rimshot {

// Starts the run's ad mediation SDK unless it already runs, and hands its initialisation event to the
// ads manager of the scene running when it comes. Subscribes once per SDK; without one it does nothing.
void StartAdMediation(const std::string& adUnitId);

} // namespace rimshot
