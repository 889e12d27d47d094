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
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>排行榜</source>
        <translation>Leaderboard</translation>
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
        <translation>Arrow keys: move      Space: fire</translation>
    </message>
    <message>
        <source>F3：暂停</source>
        <translation>F3: Pause</translation>
    </message>
    <message>
        <source>F5：换画面</source>
        <translation>F5: Scene</translation>
    </message>
    <message>
        <source>F9：排行榜</source>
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
        <translation> Shots: </translation>
    </message>
    <message>
        <source> 分数: </source>
        <translation> Score: </translation>
    </message>
    <message>
        <source> 强度: </source>
        <translation> Hull: </translation>
    </message>
    <message>
        <source>分数: %1.</source>
        <translation>High Score: Place %1</translation>
    </message>
    <message>
        <source>恭喜! %1 你创造了一个新纪录!<byte value="xd"/>
想要写入排行榜吗？</source>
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
        <translation>%1: %2<byte value="xd"/>
Score: %3   Date: %4<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>%1 - 录像回放</source>
        <translation>%1 - Replay</translation>
    </message>
    <message>
        <source>观看这局游戏</source>
        <translation>Watch this game</translation>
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
