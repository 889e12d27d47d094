<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TorvaneServer</name>
    <message>
        <source>Torvane 排行榜</source>
        <translation>Torvane leaderboard</translation>
    </message>
    <message>
        <source>总排行</source>
        <translation>All time</translation>
    </message>
    <message>
        <source>本周（自 %1 起）</source>
        <extracomment>%1 is the date of the week&apos;s Monday.</extracomment>
        <translation>This week (from %1)</translation>
    </message>
    <message>
        <source>名次</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>名字</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>分数</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>最后画面</source>
        <translation>Last board</translation>
    </message>
    <message>
        <source>录像</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>还没有游戏。</source>
        <translation>No games yet.</translation>
    </message>
    <message>
        <source>这里的每个分数都由服务器亲自重放录像核实。在游戏中打开录像即可观看。</source>
        <translation>Every score here was reached by a replay the server played through itself. Open a replay in the game to watch it.</translation>
    </message>
</context>
</TS>
