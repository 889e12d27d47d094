// SPDX-FileCopyrightText: 2026 The Torvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "server/board_page.h"
#include "server/database.h"
#include "server/display_name.h"
#include "server/leaderboard_store.h"
#include "server/rate_limiter.h"
#include "server/secrets.h"
#include "server/server_clock.h"

namespace torvane {
namespace {

// Parses ISO-8601 text with Qt's ISODate format into milliseconds since the epoch, so that cases
// can be written as readable instants; the "Z" suffix makes each one UTC.
int64_t Ms(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
}

// Each case pairs an instant with the Monday 00:00 UTC that WeekStartMs must return: a week's
// first millisecond, the last millisecond of its Sunday, the next Monday, a midweek instant, the
// epoch (a Thursday, so its week begins four days earlier) and an instant before the epoch.
TEST(ServerClock, AWeekRunsFromMondayMidnightUtc) {
  struct Case {
    const char* at;
    const char* monday;
  };
  const Case cases[] = {
      {"2026-12-14T00:00:00Z", "2026-12-14T00:00:00Z"},
      {"2026-12-20T23:59:59.999Z", "2026-12-14T00:00:00Z"},
      {"2026-12-21T00:00:00Z", "2026-12-21T00:00:00Z"},
      {"2026-12-16T12:00:00Z", "2026-12-14T00:00:00Z"},
      {"1970-01-01T00:00:00Z", "1969-12-29T00:00:00Z"},  // a Thursday
      {"1969-12-28T23:59:59Z", "1969-12-22T00:00:00Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(WeekStartMs(Ms(c.at)), Ms(c.monday));
  }
  // IsoDate of a late-Sunday instant must give that same UTC calendar day, not the next one.
  EXPECT_EQ(IsoDate(Ms("2026-12-20T23:59:59Z")), "2026-12-20");
}

// CleanDisplayName trims and composes a name but leaves markup and SQL-like text as they are,
// since escaping belongs to the page. It refuses names over 32 characters, blank names, and names
// holding control characters, line or paragraph separators, bidirectional overrides or isolates,
// zero-width joiners, byte-order marks, private-use characters or unpaired surrogates.
TEST(DisplayName, KeepsMarkupAndRefusesWhatHidesOrTurnsText) {
  struct Case {
    QString raw;
    QString kept;  // empty: refused
  };
  const Case cases[] = {
      {"Ann", "Ann"},
      {"  Ann  ", "Ann"},
      {"<script>x</script>", "<script>x</script>"},
      {"O'Brien; DROP TABLE players", "O'Brien; DROP TABLE players"},
      {QString::fromUtf8("e\xcc\x81"), QString::fromUtf8("\xc3\xa9")},  // composed
      {QString::fromUtf8("小明"), QString::fromUtf8("小明")},
      {QString(32, u'x'), QString(32, u'x')},
      {QString(33, u'x'), ""},
      {QString(10000, u'x'), ""},
      {"", ""},
      {" \t ", ""},
      {QStringLiteral("a\u0000b"), ""},
      {QStringLiteral("a\nb"), ""},
      {QStringLiteral("a\u202Eb"), ""},
      {QStringLiteral("a\u2067b"), ""},
      {QStringLiteral("a\u200Db"), ""},
      {QStringLiteral("a\uFEFFb"), ""},
      {QStringLiteral("a\u2029b"), ""},
      {QStringLiteral("a\uE000b"), ""},
      {QString(QChar(0xD800)) + u'a', ""},  // an unpaired surrogate
  };
  for (const Case& c : cases) {
    // Only the first 40 characters go into the trace, so the 10000-character case keeps a failure
    // message readable.
    SCOPED_TRACE(c.raw.left(40).toStdString());
    QString why;
    EXPECT_EQ(CleanDisplayName(c.raw, &why), c.kept);
    // The reason is filled exactly when the name is refused: a refusal always says why, and an
    // accepted name carries no reason.
    EXPECT_EQ(why.isEmpty(), !c.kept.isEmpty());
  }
}

// All five of < > & " ' become entities, and an entity already present is escaped again, so
// "&amp;" turns into "&amp;amp;".
TEST(BoardPage, EscapesEveryMarkupCharacter) {
  EXPECT_EQ(EscapeHtml(QStringLiteral("<a href=\"x\" title='y'>&amp;</a>")),
            "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
}

// The name holds Qt argument markers and a tag; the page must show both literally and escaped. A
// page built by passing the name as a format to QString::arg would lose "%1%2".
TEST(BoardPage, ANameIsNeverAFormat) {
  BoardEntry e;
  e.rank = 1;
  e.game.id = QByteArray(32, 'a');
  e.game.playerName = QStringLiteral("%1%2<b>");
  e.game.score = 42;
  const QString page = QString::fromUtf8(BoardPage({e}, {}, 0, 1, PageLanguage::English));
  EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"name\">%1%2&lt;b&gt;</td>")));
  EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
}

// LanguageOf picks from an Accept-Language header by quality weight, not by order: "zh;q=0.5,
// en;q=0.4" gives Chinese, and "de, zh-TW;q=0.3" also gives Chinese because German is not a page
// language. An empty header, only other languages, or a weight that does not parse all fall back
// to English.
TEST(BoardPage, LanguageByTheBrowsersWeights) {
  struct Case {
    const char* header;
    PageLanguage language;
  };
  const Case cases[] = {
      {"", PageLanguage::English},
      {"zh-CN,zh;q=0.9", PageLanguage::Chinese},
      {"en-US,en;q=0.9,zh;q=0.8", PageLanguage::English},
      {"zh;q=0.5, en;q=0.4", PageLanguage::Chinese},
      {"fr-FR,de;q=0.5", PageLanguage::English},
      {"de, zh-TW;q=0.3", PageLanguage::Chinese},
      {"zh;q=abc", PageLanguage::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(LanguageOf(c.header), c.language);
  }
}

// A rule of 2 tokens per 3,600,000 ms refills one token every 1,800,000 ms. Take returns 0 when it
// could take a token, and otherwise the wait in seconds: 1800 for the empty bucket at time 0.
TEST(RateLimiter, TakesABurstThenRefillsAndSaysWhen) {
  RateLimiter limiter;
  const RateRule rule{2, 3'600'000};
  EXPECT_EQ(limiter.Take("a", rule, 0), 0);
  EXPECT_EQ(limiter.Take("a", rule, 0), 0);
  EXPECT_EQ(limiter.Take("a", rule, 0), 1800);  // one token comes in half an hour
  EXPECT_EQ(limiter.Take("b", rule, 0), 0) << "another key has a bucket of its own";
  // At 1,800,000 ms exactly one token has come back, so this Take succeeds and the next one must
  // wait again.
  EXPECT_EQ(limiter.Take("a", rule, 1'800'000), 0);
  EXPECT_GT(limiter.Take("a", rule, 1'800'000), 0);
  // A time earlier than the last one counts as no elapsed time, so the bucket stays empty.
  EXPECT_GT(limiter.Take("a", rule, -5'000'000), 0) << "a clock set back refills nothing";
}

// RandomId gives 32 lowercase hex characters and RandomToken 64, and two ids differ. IsHexId
// rejects empty input, 31 characters, uppercase, a non-hex letter and a path of the right length.
TEST(Secrets, IdsAndComparisons) {
  const QByteArray id = RandomId();
  EXPECT_TRUE(IsHexId(id, 32));
  EXPECT_NE(RandomId(), id);
  EXPECT_TRUE(IsHexId(RandomToken(), 64));
  for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789abcdef",
                          "0123456789abcdef0123456789abcdeg", "../../../../../../../../etc/pass"})
    EXPECT_FALSE(IsHexId(bad, 32)) << bad;
  EXPECT_TRUE(ConstantTimeEqual("abc", "abc"));
  EXPECT_FALSE(ConstantTimeEqual("abc", "abd"));
  // Strings of different length compare unequal even when one is a prefix of the other.
  EXPECT_FALSE(ConstantTimeEqual("abc", "abcd"));
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// A store on an SQLite file of its own, with players who each played one game.
class StoreTest : public ::testing::Test {
 protected:
  // Each test gets a new database in its own temporary directory, so no test sees another's rows;
  // an error from Open is printed with the failure.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QString error;
    db_ = Database::Open(dir_.path(), &error);
    ASSERT_TRUE(db_) << error.toStdString();
    store_ = std::make_unique<LeaderboardStore>(*db_);
  }

  // Creates a player with a fresh id and the hash of a random token, records one game for it at
  // atMs, and returns the player id.
  QByteArray Played(const QString& name, int32_t score, int64_t atMs) {
    const PlayerRow player{RandomId(), name, Sha256Hex(RandomToken())};
    EXPECT_TRUE(store_->CreatePlayer(player, atMs));
    return Game(player.id, score, atMs);
  }

  // Each game gets a ticket of its own with seed 1 and no use time. Its tape and submitted hashes
  // are derived from the game id, so no two games share a tape, which RecordGame would refuse. The
  // game is filed under rules 1 in the week containing atMs.
  QByteArray Game(const QByteArray& playerId, int32_t score, int64_t atMs) {
    TicketRow ticket{RandomId(), playerId, 1, atMs, atMs + 1000, std::nullopt};
    EXPECT_TRUE(store_->AddTicket(ticket));
    GameRow g;
    g.id = RandomId();
    g.playerId = playerId;
    g.ticketId = ticket.id;
    g.tapeSha = Sha256Hex(g.id);
    g.submittedSha = Sha256Hex(g.id + "sent");
    g.rules = 1;
    g.score = score;
    g.submittedMs = atMs;
    EXPECT_EQ(store_->RecordGame(g, "tape " + g.id, WeekStartMs(atMs)),
              LeaderboardStore::Recorded::Yes);
    return playerId;
  }

  // Reads the all-time board for rules 1 as (rank, name) pairs; limit and offset page through it.
  std::vector<std::pair<int64_t, QString>> Listed(int limit, int64_t offset) {
    std::vector<std::pair<int64_t, QString>> out;
    const Found<std::vector<BoardEntry>> board = store_->Board(1, kAllTime, limit, offset);
    for (const BoardEntry& e : *board.value) out.emplace_back(e.rank, e.game.playerName);
    return out;
  }

  QTemporaryDir dir_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<LeaderboardStore> store_;
};

// Scores 50, 30, 30, 30 and 10 rank 1, 2, 2, 2 and 5: ties share a rank, and the next rank skips
// past them. Within a tie the earlier submission comes first (c at 2000, b at 3000, e at 5000),
// whatever order the players were created in.
TEST_F(StoreTest, EqualScoresShareARankInTheOrderReachedAcrossPages) {
  Played("d", 10, 4000);
  Played("a", 50, 1000);
  Played("b", 30, 3000);
  Played("c", 30, 2000);
  Played("e", 30, 5000);
  using Rows = std::vector<std::pair<int64_t, QString>>;
  EXPECT_EQ(Listed(10, 0), (Rows{{1, "a"}, {2, "c"}, {2, "b"}, {2, "e"}, {5, "d"}}));
  // A page that starts inside a tie gives its first entry the tie's rank.
  EXPECT_EQ(Listed(2, 2), (Rows{{2, "b"}, {2, "e"}}));
  // Offset 4 leaves only d, so this page is shorter than its limit.
  EXPECT_EQ(Listed(2, 4), (Rows{{5, "d"}}));
}

// On the all-time board ann keeps the first week's 30; neither a lower 20 nor a later equal 30
// replaces it. The weekly board starting on the second Monday holds only that week's games, so its
// best is the later 30 rather than the 25, and each board has one row per player.
TEST_F(StoreTest, APlayerKeepsItsBestGameAndTheWeekItsOwn) {
  const QByteArray ann = Played("ann", 30, Ms("2026-12-20T10:00:00Z"));
  Game(ann, 20, Ms("2026-12-20T11:00:00Z"));  // worse: the best stays
  Game(ann, 25, Ms("2026-12-21T11:00:00Z"));  // the next week's first
  Game(ann, 30, Ms("2026-12-22T11:00:00Z"));  // equal: the first to reach it stays
  const auto all = *store_->Board(1, kAllTime, 10, 0).value;
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].game.score, 30);
  EXPECT_EQ(all[0].game.submittedMs, Ms("2026-12-20T10:00:00Z"));
  const auto week = *store_->Board(1, Ms("2026-12-21T00:00:00Z"), 10, 0).value;
  ASSERT_EQ(week.size(), 1u);
  EXPECT_EQ(week[0].game.score, 30);
  EXPECT_EQ(week[0].game.submittedMs, Ms("2026-12-22T11:00:00Z"));
}

// Nine players score 100 down to 92, so player i ranks i+1. Around returns up to side entries on
// each side of the player, cut off at the ends of the board.
TEST_F(StoreTest, AroundAPlayer) {
  std::vector<QByteArray> ids;
  for (int i = 0; i < 9; ++i) ids.push_back(Played(QString::number(i), 100 - i, 1000 + i));
  auto names = [&](const QByteArray& id, int side) {
    QStringList out;
    const Found<std::vector<BoardEntry>> around = store_->Around(1, kAllTime, id, side);
    for (const BoardEntry& e : *around.value) out << e.game.playerName;
    return out.join(u',');
  };
  EXPECT_EQ(names(ids[4], 2), "2,3,4,5,6");
  EXPECT_EQ(names(ids[0], 2), "0,1,2");
  EXPECT_EQ(names(ids[8], 1), "7,8");
  EXPECT_EQ(names(RandomId(), 2), "") << "no entry, nothing around";
}

// RecordGame refuses a second game on a used ticket, and also a game whose tape was already
// recorded even when it comes on a fresh ticket; both refusals come back as TicketUsed.
TEST_F(StoreTest, ATicketIsUsedOnceAndATapeIsOneGame) {
  const PlayerRow p{RandomId(), "p", Sha256Hex("t")};
  ASSERT_TRUE(store_->CreatePlayer(p, 0));
  const TicketRow t{RandomId(), p.id, 7, 0, 1000, std::nullopt};
  ASSERT_TRUE(store_->AddTicket(t));
  GameRow g;
  g.id = RandomId();
  g.playerId = p.id;
  g.ticketId = t.id;
  g.tapeSha = Sha256Hex("tape");
  g.submittedSha = Sha256Hex("sent");
  g.rules = 1;
  ASSERT_EQ(store_->RecordGame(g, "tape", 0), LeaderboardStore::Recorded::Yes);
  GameRow again = g;
  again.id = RandomId();
  EXPECT_EQ(store_->RecordGame(again, "tape", 0), LeaderboardStore::Recorded::TicketUsed);
  // The same tape on another ticket is still one game: the database says so.
  const TicketRow other{RandomId(), p.id, 8, 0, 1000, std::nullopt};
  ASSERT_TRUE(store_->AddTicket(other));
  again.ticketId = other.id;
  EXPECT_EQ(store_->RecordGame(again, "tape", 0), LeaderboardStore::Recorded::TicketUsed);
  // The refused game must leave the second ticket's usedMs empty.
  EXPECT_FALSE(store_->Ticket(other.id).value->usedMs) << "a refused game uses no ticket";
  // The seed stored with the ticket reads back as 7.
  EXPECT_EQ(store_->Ticket(t.id).value->seed, 7u);
}

// Opening an already migrated directory again succeeds; once the stored version is set to 99, Open
// fails with an error that mentions "newer".
TEST_F(StoreTest, TheSchemaIsMigratedOnceAndANewerOneRefused) {
  QString error;
  EXPECT_TRUE(Database::Open(dir_.path(), &error)) << error.toStdString();
  QSqlQuery q(db_->Connection());
  ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schema_version SET version = 99")));
  EXPECT_FALSE(Database::Open(dir_.path(), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("newer"))) << error.toStdString();
}

}  // namespace
}  // namespace torvane
