<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Torvane</name>
    <message>
        <source>游戏</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>新游戏</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>游戏暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>更换游戏画面</source>
        <translation>Change Scene</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>帮助说明</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>软件主页</source>
        <translation>Torvane Website</translation>
    </message>
    <message>
        <source>Quillet娱乐网</source>
        <translation>Quillet Games</translation>
    </message>
    <message>
        <source>Quillet浏览器</source>
        <translation>Quillet Browser</translation>
    </message>
    <message>
        <source>方向键：移动      空格键：发子弹</source>
        <extracomment>The key-help bar under the board: at most 187 pixels wide.</extracomment>
        <translation>Arrow keys: move      Space: fire</translation>
    </message>
    <message>
        <source>F3：暂停</source>
        <extracomment>A label of the key-help bar, at most 65 pixels wide.</extracomment>
        <translation>F3: Pause</translation>
    </message>
    <message>
        <source>F5：换画面</source>
        <extracomment>A label of the key-help bar, at most 73 pixels wide.</extracomment>
        <translation>F5: Scene</translation>
    </message>
    <message>
        <source>F9：排行榜</source>
        <extracomment>A label of the key-help bar, at most 75 pixels wide.</extracomment>
        <translation>F9: Scores</translation>
    </message>
    <message>
        <source>战绩排行榜</source>
        <translation>The ten best scores</translation>
    </message>
    <message>
        <source>方向键控制潜艇移动，空格键发子弹。请注意上空的飞机投弹!</source>
        <translation>Steer the ship with the arrow keys and drop depth charges with Space. Watch out for the bombs from the planes above!</translation>
    </message>
    <message>
        <source>游戏结束!请关闭后重新启动游戏，每次新游戏的开始画面将随机变化。</source>
        <translation>Game over! Close the game and start it again to play another round. Each new game opens on a randomly chosen scene.</translation>
    </message>
    <message>
        <source> 弹药: </source>
        <extracomment>The first status line: keep it short, the ammunition&apos;s icons follow at 38 pixels.</extracomment>
        <translation> Shots: </translation>
    </message>
    <message>
        <source> 分数: </source>
        <extracomment>The second status line; the score follows.</extracomment>
        <translation> Score: </translation>
    </message>
    <message>
        <source> 强度: </source>
        <extracomment>The third status line; the ship&apos;s strength follows.</extracomment>
        <translation> Hull: </translation>
    </message>
    <message>
        <source>分数: %1.</source>
        <extracomment>The new-record question&apos;s title; %1 is the place on the leaderboard (1 to 10).</extracomment>
        <translation>High Score: Place %1</translation>
    </message>
    <message>
        <source>恭喜! %1 你创造了一个新纪录!<byte value="xd"/>
想要写入排行榜吗？</source>
        <extracomment>The new-record question; %1 is the score. Keep the line break.</extracomment>
        <translation>Congratulations! %1 is a new record!<byte value="xd"/>
Do you want to put it on the leaderboard?</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1: %2<byte value="xd"/>
分数: %3   日期: %4<byte value="xd"/>
</source>
        <extracomment>One entry of the leaderboard window, two lines in a column 165 pixels wide: %1 the place, %2 the name (up to 16 characters), %3 the points, %4 the date. Keep both line breaks.</extracomment>
        <translation>%1: %2<byte value="xd"/>
Score: %3   Date: %4<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>%1 - 录像回放</source>
        <extracomment>%1 is the main window&apos;s title, &quot;Torvane V3.0&quot;.</extracomment>
        <translation>%1 - Replay</translation>
    </message>
    <message>
        <source>观看这局游戏</source>
        <translation>Watch this game</translation>
    </message>
    <message>
        <source>帮助</source>
        <comment>menu</comment>
        <extracomment>The menu bar&apos;s second menu.</extracomment>
        <translation>Help</translation>
    </message>
    <message>
        <source>排行榜</source>
        <comment>menu item</comment>
        <extracomment>The help menu&apos;s item that shows the leaderboard window (F9).</extracomment>
        <translation>Leaderboard</translation>
    </message>
    <message>
        <source>帮助</source>
        <comment>box title</comment>
        <extracomment>The title of the help box (F1).</extracomment>
        <translation>Help</translation>
    </message>
    <message>
        <source>排行榜</source>
        <comment>window title</comment>
        <extracomment>The leaderboard window&apos;s title, above the ten entries.</extracomment>
        <translation>Leaderboard</translation>
    </message>
    <message>
        <source>%1 · %2 · %3 分</source>
        <translation>%1 · %2 · %3 points</translation>
    </message>
    <message>
        <source>%1 · %2 分</source>
        <translation>%1 · %2 points</translation>
    </message>
    <message>
        <source>回放结束</source>
        <translation>End of replay</translation>
    </message>
    <message>
        <source>回放结束 · 游戏结束</source>
        <translation>End of replay · game over</translation>
    </message>
    <message>
        <source>最快</source>
        <translation>max</translation>
    </message>
    <message>
        <source>保存为视频…</source>
        <translation>Save as video…</translation>
    </message>
    <message>
        <source>保存为视频</source>
        <translation>Save as video</translation>
    </message>
    <message>
        <source>WebM 视频 (*.webm)</source>
        <translation>WebM video (*.webm)</translation>
    </message>
    <message>
        <source>正在保存视频：%1 / %2 帧</source>
        <translation>Saving the video: frame %1 of %2</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>视频没有保存：%1</source>
        <translation>The video was not saved: %1</translation>
    </message>
</context>
</TS>
