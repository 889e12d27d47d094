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
    <message>
        <source>在线比赛…</source>
        <translation>Compete online…</translation>
    </message>
    <message>
        <source>在线排行榜</source>
        <translation>Online leaderboard</translation>
    </message>
    <message>
        <source>退出在线排行榜</source>
        <translation>Leave the online leaderboard</translation>
    </message>
    <message>
        <source>发送到在线排行榜</source>
        <translation>Send to the online leaderboard</translation>
    </message>
    <message>
        <source>在线比赛</source>
        <translation>Compete online</translation>
    </message>
    <message>
        <source>服务器地址：</source>
        <translation>Server address:</translation>
    </message>
    <message>
        <source>显示的名字：</source>
        <translation>Name to show:</translation>
    </message>
    <message>
        <source>加入后，你以后的每一局游戏都会在结束后发送到这个服务器，由服务器重新回放并排名。发送的只有：每局游戏的录像（你的按键和它们的时间）和你选择的名字。录像里本地排行榜上其他人的名字和日期在发送前会被清除。你的名字、分数和录像会公开显示在服务器的网页上。随时可以在排行榜窗口的右键菜单里退出，服务器会删除你的名字和所有游戏。</source>
        <extracomment>What joining sends, in plain words; the box wraps it.</extracomment>
        <translation>Once you join, each of your games is sent to this server when it ends, to be played again there and ranked. All that is sent: each game&apos;s replay (your keys and their times) and the name you choose. The names and dates of the others on your leaderboard are blanked in the replay before it is sent. Your name, scores and replays are shown to everyone on the server&apos;s page. You can leave at any time from the leaderboard window&apos;s right-click menu, and the server then deletes your name and every game of yours.</translation>
    </message>
    <message>
        <source>服务器的网页：%1</source>
        <extracomment>%1 is the server&apos;s page, a link.</extracomment>
        <translation>The server&apos;s page: %1</translation>
    </message>
    <message>
        <source>加入</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>本周第 %1 名 · 总排名第 %2 名</source>
        <extracomment>%1 and %2 are ordinals (&quot;3rd&quot;, &quot;41st&quot;) made by the four texts &quot;%1&quot; that follow.</extracomment>
        <translation>%1 this week · %2 all time</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>ordinal: 1, 21, 31</comment>
        <extracomment>An ordinal of a number ending in 1 but not 11 (1, 21, 101): &quot;%1st&quot; in English.</extracomment>
        <translation>%1st</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>ordinal: 2, 22, 32</comment>
        <extracomment>An ordinal of a number ending in 2 but not 12 (2, 22, 102): &quot;%1nd&quot; in English.</extracomment>
        <translation>%1nd</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>ordinal: 3, 23, 33</comment>
        <extracomment>An ordinal of a number ending in 3 but not 13 (3, 23, 103): &quot;%1rd&quot; in English.</extracomment>
        <translation>%1rd</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>ordinal: 4, 11, 12</comment>
        <extracomment>Any other ordinal (4, 11, 12, 13, 100): &quot;%1th&quot; in English.</extracomment>
        <translation>%1th</translation>
    </message>
    <message>
        <source>没有排名：%1</source>
        <extracomment>A game the server did not rank; %1 says why, one of the reasons below or the server&apos;s.</extracomment>
        <translation>Not ranked: %1</translation>
    </message>
    <message>
        <source>这局游戏不是在线比赛的一局（没有票据）</source>
        <translation>the game was not one of the online leaderboard&apos;s (it has no ticket)</translation>
    </message>
    <message>
        <source>这局游戏的票据不是这个服务器发给你的</source>
        <translation>the game&apos;s ticket was not one this server gave you</translation>
    </message>
    <message>
        <source>这局游戏的票据已经用过了</source>
        <translation>the game&apos;s ticket was already used</translation>
    </message>
    <message>
        <source>这局游戏的票据已经过期</source>
        <translation>the game&apos;s ticket has expired</translation>
    </message>
    <message>
        <source>这局游戏太长了</source>
        <translation>the game is too long</translation>
    </message>
    <message>
        <source>这局游戏的规则版本和服务器的不同</source>
        <translation>the game was played under other rules than the server&apos;s</translation>
    </message>
    <message>
        <source>服务器重新回放这局游戏的结果和录像不同</source>
        <translation>the server played the game again and it went another way than recorded</translation>
    </message>
    <message>
        <source>录像不完整或已损坏</source>
        <translation>the replay is incomplete or damaged</translation>
    </message>
    <message>
        <source>这局游戏是另一位玩家的</source>
        <translation>the game is another player&apos;s</translation>
    </message>
    <message>
        <source>服务器上没有这位玩家</source>
        <translation>the server knows no such player</translation>
    </message>
    <message>
        <source>无法连接服务器，这局游戏将在下次启动时发送</source>
        <extracomment>A game the sender gave up on for now; the next start of the game sends it.</extracomment>
        <translation>The server cannot be reached: the game will be sent at the next start</translation>
    </message>
    <message>
        <source>已加入在线排行榜，名字：%1</source>
        <extracomment>Joined; %1 is the name shown on the server.</extracomment>
        <translation>Joined the online leaderboard as %1</translation>
    </message>
    <message>
        <source>无法加入在线排行榜：%1</source>
        <extracomment>%1 says why, one line.</extracomment>
        <translation>Could not join the online leaderboard: %1</translation>
    </message>
    <message>
        <source>已退出在线排行榜，服务器已删除你的名字和游戏</source>
        <translation>Left the online leaderboard: the server deleted your name and games</translation>
    </message>
    <message>
        <source>无法退出在线排行榜：%1</source>
        <extracomment>%1 says why, one line.</extracomment>
        <translation>Could not leave the online leaderboard: %1</translation>
    </message>
    <message>
        <source>无法连接服务器</source>
        <translation>the server cannot be reached</translation>
    </message>
    <message>
        <source>退出后，服务器会删除你的名字和你在那里的所有游戏。确定要退出在线排行榜吗？</source>
        <extracomment>The question before leaving, in a box titled kLeaveOnline.</extracomment>
        <translation>Leaving has the server delete your name and every game of yours there. Leave the online leaderboard?</translation>
    </message>
</context>
</TS>
