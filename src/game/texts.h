#pragma once

// Texts the player sees, kept in one place.
namespace torvane::texts {

inline constexpr const char* kWindowTitle = "Torvane V3.0";
inline constexpr const char* kGameOver =
    "游戏结束!请关闭后重新启动游戏，每次新游戏的开始画面将随机变化。";

}  // namespace torvane::texts
