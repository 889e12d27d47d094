#pragma once

// Texts the player sees, kept in one place.
namespace torvane::texts {

inline constexpr const char* kWindowTitle = "Torvane V3.0";
inline constexpr const char* kGameOver =
    "游戏结束!请关闭后重新启动游戏，每次新游戏的开始画面将随机变化。";

// The status lines at the top left of the board; the score and the strength follow the
// second and third in plain decimal.
inline constexpr const char* kAmmoLabel = " 弹药: ";
inline constexpr const char* kScoreLabel = " 分数: ";
inline constexpr const char* kStrengthLabel = " 强度: ";

}  // namespace torvane::texts
