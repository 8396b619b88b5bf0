#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>

// The callback types every module passes around.
using SimpleCallback = std::function<void()>;
using SimpleBoolCallback = std::function<void(bool)>;
using SimpleIntCallback = std::function<void(std::int32_t)>;
using SimpleFloatCallback = std::function<void(float)>;
using SimpleStringCallback = std::function<void(const std::string&)>;
using SimpleVector2Callback = std::function<void(glm::vec2)>;
