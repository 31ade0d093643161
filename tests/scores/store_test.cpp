// What every store of the world table must do, SQLite's and PostgreSQL's alike: each store's own
// test file runs these cases on a store of its kind.

#include "scores/store_test.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "replay/rules_edition.h"

namespace {

// The key alone tells two flights apart in these cases, so a case that needs a new flight must
// pass a key it has not used yet. The key is also the tail of the replay, so two flights with
// different keys have different bytes.
Flight_submission sent(const std::string& player, const std::string& key, int mission = 1,
                       int difficulty = 1) {
  Flight_submission flight;
  flight.player = player;
  flight.flight_key = key;
  // The length is given because the text holds a zero byte after its eighth character, where a
  // plain C string would stop. The 23 bytes are the 22 characters written here and the literal's
  // own closing zero, so a second zero byte stands just before the key.
  flight.replay = std::string("VELMORPL\0\1 the flight ", 23) + key;
  flight.mission = mission;
  flight.difficulty = difficulty;
  flight.game_speed = 7;
  return flight;
}

// The fixed values differ from one another, so a store that swaps two columns is caught when they
// are read back. Passing another `rules` puts the flight in another edition's tables.
Verdict completed(int score, int rules = rules_edition) {
  Verdict verdict;
  verdict.verified = true;
  verdict.end = "completed";
  verdict.ticks = 3101;
  verdict.enemies = 31;
  verdict.energy = 40;
  verdict.score = score;
  verdict.rules = rules;
  verdict.game_version = "test";
  verdict.seconds = 0.3;
  return verdict;
}

// Still a verified flight: only the end differs from a completed one.
Verdict ended(const char* end, int score) {
  Verdict verdict = completed(score);
  verdict.end = end;
  return verdict;
}

// `verified` is left at its default, which the cases read back as false.
Verdict rejected(const std::string& reason, int tick) {
  Verdict verdict;
  verdict.reason = reason;
  verdict.first_mismatch_tick = tick;
  verdict.rules = rules_edition;
  verdict.game_version = "test";
  return verdict;
}

// Sends a flight and has it flown to `verdict`, as a verifier would: the queue must hold no other.
int64_t flown(Store& store, const Flight_submission& flight, const Verdict& verdict) {
  // The id is written by add_flight through its reference, and compared below with the flight that
  // is taken. If the queue held an older flight, that one would be taken instead and the verdict
  // would land on it.
  int64_t id = 0;
  EXPECT_TRUE(store.add_flight(flight, id)) << flight.flight_key;
  const std::optional<Taken_flight> taken = store.take_flight(30);
  EXPECT_TRUE(taken.has_value());
  // EXPECT_TRUE records a failure but goes on, so an empty result must not be read here. ASSERT
  // cannot be used, since it returns without a value and this function returns the id.
  if (taken) {
    EXPECT_EQ(taken->id, id);
    EXPECT_TRUE(store.finish_flight(taken->id, taken->tries, verdict));
  }
  return id;
}

// Name and score in one string, such as "ALPHA 3000", so that one comparison checks who is on the
// page, with what score and in what order.
std::vector<std::string> players_of(const Table_page& page) {
  std::vector<std::string> players;
  for (const Table_entry& entry : page.entries) {
    players.push_back(entry.player + " " + std::to_string(entry.score));
  }
  return players;
}

// A board is a mission and a difficulty. Difficulty 0 takes flights of any difficulty, and mission
// 0 is the board of totals over the missions. The empty cursor asks for the start of the board. If
// the store gives no page, the failure is recorded and the case goes on with an empty one.
Table_page first_page(Store& store, Board board, int rules = rules_edition) {
  const std::optional<Table_page> page = store.table(board, rules, 100, "");
  EXPECT_TRUE(page.has_value());
  return page.value_or(Table_page{});
}

// The second flight differs in player, mission and difficulty, yet its key is known, so it is
// refused and `again` receives the id of the flight already there.
TEST_P(Store_test, AFlightIsQueuedOnceUnderAnyName) {
  int64_t id = 0;
  ASSERT_TRUE(store->add_flight(sent("ALPHA", "key-1", 2, 3), id));
  int64_t again = 0;
  EXPECT_FALSE(store->add_flight(sent("BRAVO", "key-1"), again)) << "the same flight, renamed";
  EXPECT_EQ(again, id);
  int64_t other = 0;
  EXPECT_TRUE(store->add_flight(sent("ALPHA", "key-2"), other));
  EXPECT_NE(other, id);

  const std::optional<Flight_record> record = store->flight(id);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->player, "ALPHA");
  EXPECT_EQ(record->state, Flight_state::queued);
  EXPECT_EQ(record->mission, 2);
  EXPECT_EQ(record->difficulty, 3);
  EXPECT_EQ(record->game_speed, 7);
  // A time in milliseconds since 1970: the bound falls in November 2023, so a time kept in
  // seconds, or not set at all, fails.
  EXPECT_GT(record->submitted_ms, 1700000000000);
  EXPECT_EQ(record->verified_at_ms, 0);
  // With positive ids, the sum plus one is larger than both ids given out, so it belongs to no
  // flight.
  EXPECT_FALSE(store->flight(id + other + 1).has_value()) << "no such flight";
}

// The replay is filled up to 64 KiB. As 7 shares no factor with 256, the bytes pushed run through
// all 256 values, zero and those above 127 included, which a store that treats the replay as text
// would cut or change.
TEST_P(Store_test, TheReplayComesBackByteForByte) {
  Flight_submission flight = sent("ALPHA", "key-1");
  for (int i = 0; flight.replay.size() < 64 * 1024; ++i) {
    flight.replay.push_back(static_cast<char>(i * 7));
  }
  int64_t id = 0;
  ASSERT_TRUE(store->add_flight(flight, id));
  EXPECT_EQ(store->replay_bytes(id), flight.replay);
  EXPECT_FALSE(store->replay_bytes(id + 1).has_value());
}

// One flight is taken alone to check the order, then six threads drain the other 23 at once. The
// leases of 30 must outlast the draining, or a flight could rightly be taken again.
TEST_P(Store_test, VerifiersTakeTheOldestFlightFirstAndNoFlightTwice) {
  std::vector<int64_t> sent_ids;
  for (int i = 0; i < 24; ++i) {
    int64_t id = 0;
    ASSERT_TRUE(store->add_flight(sent("ALPHA", "key-" + std::to_string(i)), id));
    sent_ids.push_back(id);
  }
  const std::optional<Taken_flight> first = store->take_flight(30);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->id, sent_ids.front()) << "the oldest";
  EXPECT_EQ(first->tries, 1);
  EXPECT_EQ(first->replay, sent("ALPHA", "key-0").replay);
  EXPECT_EQ(store->flight(first->id)->state, Flight_state::flying);

  std::mutex lock;
  // A multiset keeps duplicates, so a flight taken twice makes it differ from the ids sent; a set
  // would hide it. It starts with the flight already taken above.
  std::multiset<int64_t> taken = {first->id};
  std::vector<std::thread> verifiers;
  for (int v = 0; v < 6; ++v) {
    verifiers.emplace_back([this, &lock, &taken] {
      // The mutex covers only the insertion, so the calls to take_flight really do overlap. A
      // thread ends when the store has nothing more to give.
      while (const std::optional<Taken_flight> flight = store->take_flight(30)) {
        const std::lock_guard<std::mutex> hold(lock);
        taken.insert(flight->id);
      }
    });
  }
  // After the joins no other thread writes to `taken`, so it can be read without the lock.
  for (std::thread& verifier : verifiers) {
    verifier.join();
  }
  EXPECT_EQ(taken, std::multiset<int64_t>(sent_ids.begin(), sent_ids.end()));
}

// The number of tries tells an old lease from the present one. The first take gives 1 and the
// second 2, so a verdict for try 1 is refused, the one for try 2 is written, and a second verdict
// for try 2 is refused since the flight is already final.
TEST_P(Store_test, AFlightWhoseLeaseRanOutIsTakenAgainAndOnlyItsLastTryIsWritten) {
  int64_t id = 0;
  ASSERT_TRUE(store->add_flight(sent("ALPHA", "key-1"), id));
  const std::optional<Taken_flight> first = store->take_flight(0);  // a lease that is over at once
  ASSERT_TRUE(first.has_value());
  const std::optional<Taken_flight> second = store->take_flight(30);
  ASSERT_TRUE(second.has_value()) << "its verifier is taken for dead";
  EXPECT_EQ(second->id, id);
  EXPECT_EQ(second->tries, 2);
  EXPECT_FALSE(store->take_flight(30).has_value()) << "leased again";

  EXPECT_FALSE(store->finish_flight(id, first->tries, completed(1000))) << "a try given up";
  EXPECT_TRUE(store->finish_flight(id, second->tries, completed(5560)));
  EXPECT_FALSE(store->finish_flight(id, second->tries, rejected("twice", 1))) << "once only";
  EXPECT_FALSE(store->take_flight(0).has_value()) << "final";

  // The record must hold the verdict of the one accepted call; a trace of the score 1000 or of the
  // rejection would mean that a refused call had written something.
  const std::optional<Flight_record> record = store->flight(id);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->state, Flight_state::verified);
  EXPECT_EQ(record->verdict.end, "completed");
  EXPECT_EQ(record->verdict.ticks, 3101);
  EXPECT_EQ(record->verdict.enemies, 31);
  EXPECT_EQ(record->verdict.energy, 40);
  EXPECT_EQ(record->verdict.score, 5560);
  EXPECT_EQ(record->verdict.rules, rules_edition);
  EXPECT_EQ(record->verdict.game_version, "test");
  // Equal times are allowed, as a flight can be sent and finished within one millisecond.
  EXPECT_GE(record->verified_at_ms, record->submitted_ms);
}

TEST_P(Store_test, ARejectedFlightKeepsItsReasonAndItsFirstTickThatDiffers) {
  const int64_t id = flown(*store, sent("ALPHA", "key-1"),
                           rejected("tick 700: points 3, recorded 4 \"<b>\"", 700));
  const std::optional<Flight_record> record = store->flight(id);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->state, Flight_state::rejected);
  EXPECT_FALSE(record->verdict.verified);
  EXPECT_EQ(record->verdict.reason, "tick 700: points 3, recorded 4 \"<b>\"");
  EXPECT_EQ(record->verdict.first_mismatch_tick, 700);
  EXPECT_TRUE(first_page(*store, {1, 0}).entries.empty());
}

// ALPHA's best, 3000, is neither the first nor the last flight sent, so a store that keeps the
// oldest or the newest fails. CHARLIE's rejected flight and DELTA's queued one would show as extra
// names.
TEST_P(Store_test, TheTableHoldsEachPlayersBestVerifiedCompletedFlight) {
  const int64_t alpha = flown(*store, sent("ALPHA", "a1"), completed(1200));
  const int64_t alpha_best = flown(*store, sent("ALPHA", "a2"), completed(3000));
  flown(*store, sent("ALPHA", "a3"), completed(2000));
  flown(*store, sent("ALPHA", "a4"), ended("failed", 0));
  flown(*store, sent("ALPHA", "a5"), ended("abandoned", 0));
  const int64_t bravo = flown(*store, sent("BRAVO", "b1", 1, 2), completed(2500));
  flown(*store, sent("CHARLIE", "c1"), rejected("forged", 100));
  // Queued last on purpose: flown() needs an empty queue, so no flight can be flown after this
  // one.
  int64_t queued = 0;
  store->add_flight(sent("DELTA", "d1"), queued);

  const Table_page all = first_page(*store, {1, 0});
  EXPECT_EQ(players_of(all), (std::vector<std::string>{"ALPHA 3000", "BRAVO 2500"}));
  EXPECT_EQ(all.count, 2);
  EXPECT_EQ(all.next, "");
  ASSERT_EQ(all.entries.size(), 2u);
  EXPECT_EQ(all.entries[0].rank, 1);
  EXPECT_EQ(all.entries[0].id, alpha_best);
  EXPECT_EQ(all.entries[0].flights, std::vector<int64_t>{alpha_best});
  EXPECT_EQ(all.entries[0].difficulty, 1);
  EXPECT_EQ(all.entries[0].game_speed, 7);
  // An entry carries the time its flight was sent, not the time it was verified; ties are settled
  // by it.
  EXPECT_EQ(all.entries[0].when_ms, store->flight(alpha_best)->submitted_ms);
  EXPECT_EQ(all.entries[1].rank, 2);
  EXPECT_EQ(all.entries[1].id, bravo);
  EXPECT_EQ(all.entries[1].difficulty, 2);

  EXPECT_EQ(players_of(first_page(*store, {1, 2})), std::vector<std::string>{"BRAVO 2500"});
  EXPECT_EQ(players_of(first_page(*store, {1, 1})), std::vector<std::string>{"ALPHA 3000"});
  EXPECT_TRUE(first_page(*store, {1, 3}).entries.empty());
  EXPECT_TRUE(first_page(*store, {2, 0}).entries.empty());
  (void)alpha;
}

// BEST is sent last and still ranks first, since the score comes before the time; the time only
// parts the two flights of 2000.
TEST_P(Store_test, EqualScoresGoToWhoSentFirst) {
  flown(*store, sent("EARLY", "e1"), completed(2000));
  flown(*store, sent("LATE", "l1"), completed(2000));
  flown(*store, sent("BEST", "b1"), completed(2100));
  EXPECT_EQ(players_of(first_page(*store, {1, 0})),
            (std::vector<std::string>{"BEST 2100", "EARLY 2000", "LATE 2000"}));
}

// ALPHA has 3000 in mission 1 and, in mission 2, 1000 at difficulty 1 and 4000 at difficulty 3.
// Over all difficulties that is 3000 + 4000 = 7000, ahead of BRAVO. At difficulty 1 it is 3000 +
// 1000 = 4000, behind BRAVO's 6500, and at difficulty 3 only the 4000 remains.
TEST_P(Store_test, TheTotalsAddEachPlayersBestOfEachMission) {
  const int64_t alpha_1 = flown(*store, sent("ALPHA", "a1", 1), completed(3000));
  flown(*store, sent("ALPHA", "a2", 2), completed(1000));
  const int64_t alpha_2 = flown(*store, sent("ALPHA", "a3", 2, 3), completed(4000));
  flown(*store, sent("BRAVO", "b1", 1), completed(6500));
  flown(*store, sent("CHARLIE", "c1", 2), completed(500));

  const Table_page totals = first_page(*store, {0, 0});
  EXPECT_EQ(players_of(totals),
            (std::vector<std::string>{"ALPHA 7000", "BRAVO 6500", "CHARLIE 500"}));
  ASSERT_EQ(totals.entries.size(), 3u);
  // A total names the flights it is made of, mission 1 first, and takes the newer one's id as its
  // own.
  EXPECT_EQ(totals.entries[0].flights, (std::vector<int64_t>{alpha_1, alpha_2}));
  EXPECT_EQ(totals.entries[0].id, alpha_2) << "the newer";
  EXPECT_EQ(totals.count, 3);
  // At one difficulty, the best of each mission at that difficulty.
  EXPECT_EQ(players_of(first_page(*store, {0, 1})),
            (std::vector<std::string>{"BRAVO 6500", "ALPHA 4000", "CHARLIE 500"}));
  EXPECT_EQ(players_of(first_page(*store, {0, 3})), std::vector<std::string>{"ALPHA 4000"});
}

// Players A to Y score 1000 to 1240 with no ties, so pages of 10 hold 10, 10 and 5 entries. The
// loop also stops after ten pages, so a store whose cursor never becomes empty fails instead of
// hanging.
TEST_P(Store_test, PagesFollowTheirCursorsToTheEndWithRanksThatRunOn) {
  for (int p = 0; p < 25; ++p) {
    const std::string name(1, static_cast<char>('A' + p));
    flown(*store, sent(name, "k" + name), completed(1000 + 10 * p));
  }
  std::vector<int64_t> ranks;
  std::string cursor;
  std::vector<size_t> sizes;
  do {
    const std::optional<Table_page> page = store->table({1, 0}, rules_edition, 10, cursor);
    ASSERT_TRUE(page.has_value());
    // The count is of the whole board, the same on each page, not of the entries shown.
    EXPECT_EQ(page->count, 25);
    sizes.push_back(page->entries.size());
    for (const Table_entry& entry : page->entries) {
      ranks.push_back(entry.rank);
    }
    cursor = page->next;
  } while (!cursor.empty() && sizes.size() < 10);
  EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 5}));
  std::vector<int64_t> expected(25);
  for (int r = 0; r < 25; ++r) {
    expected[r] = r + 1;
  }
  EXPECT_EQ(ranks, expected);
  // A cursor the store cannot read gives no page at all, rather than an empty page or the first
  // one. The last of these is a number too large for 64 bits.
  for (const char* forged : {"garbage", "'; DROP TABLE flights; --", "9999999999999999999999"}) {
    EXPECT_FALSE(store->table({1, 0}, rules_edition, 10, forged).has_value()) << forged;
  }
  EXPECT_EQ(first_page(*store, {1, 0}).count, 25) << "the tables are whole";
}

// The old flight's 9000 would beat BRAVO's 1000 if the editions were mixed. It stays verified and
// still leads the table of its own edition.
TEST_P(Store_test, FlightsOfOtherRulesStayReadableButOffTheTable) {
  const int64_t old = flown(*store, sent("ALPHA", "a1"), completed(9000, rules_edition - 1));
  flown(*store, sent("BRAVO", "b1"), completed(1000));
  EXPECT_EQ(store->flight(old)->state, Flight_state::verified);
  EXPECT_EQ(players_of(first_page(*store, {1, 0})), std::vector<std::string>{"BRAVO 1000"});
  EXPECT_EQ(players_of(first_page(*store, {1, 0}, rules_edition - 1)),
            std::vector<std::string>{"ALPHA 9000"});
}

// Two flights put ALPHA on seven boards: each mission at its own difficulty and at 0, and the
// totals at 0, 1 and 2. On the totals at 0, 3000 + 1500 = 4500 beats BRAVO's 4000, but at
// difficulty 1 only 3000 counts and ALPHA is second.
TEST_P(Store_test, APlayerSeesEachOfTheirEntriesWithItsRank) {
  flown(*store, sent("ALPHA", "a1", 1, 1), completed(3000));
  flown(*store, sent("ALPHA", "a2", 2, 2), completed(1500));
  flown(*store, sent("BRAVO", "b1", 1, 1), completed(4000));
  EXPECT_TRUE(store->player("NOBODY", rules_edition).empty());

  std::map<std::string, int64_t> ranks;
  for (const auto& [board, entry] : store->player("ALPHA", rules_edition)) {
    EXPECT_EQ(entry.player, "ALPHA");
    ranks[std::to_string(board.mission) + "/" + std::to_string(board.difficulty)] = entry.rank;
  }
  EXPECT_EQ(
      ranks,
      (std::map<std::string, int64_t>{
          {"1/0", 2}, {"1/1", 2}, {"2/0", 1}, {"2/2", 1}, {"0/0", 1}, {"0/1", 2}, {"0/2", 1}}));
}

// A flight being flown still counts as queued: two are sent, one of them is taken, and the count
// stays 2.
TEST_P(Store_test, CountsTellTheFlightsOfEachState) {
  flown(*store, sent("ALPHA", "a1"), completed(1000));
  flown(*store, sent("ALPHA", "a2"), rejected("forged", 1));
  int64_t id = 0;
  store->add_flight(sent("ALPHA", "a3"), id);
  store->add_flight(sent("ALPHA", "a4"), id);
  store->take_flight(30);
  const Flight_counts counts = store->counts();
  EXPECT_EQ(counts.queued, 2) << "one of them flying";
  EXPECT_EQ(counts.verified, 1);
  EXPECT_EQ(counts.rejected, 1);
}

// A flight sent first but verified last still holds the tie: who sent first ranks first.
TEST_P(Store_test, AFlightSentFirstAndVerifiedLastTakesTheTie) {
  int64_t first = 0, between = 0, later = 0;
  ASSERT_TRUE(store->add_flight(sent("ALPHA", "a1"), first));
  ASSERT_TRUE(store->add_flight(sent("BRAVO", "b1"), between));
  ASSERT_TRUE(store->add_flight(sent("ALPHA", "a2"), later));
  // Three leases are held at once here, so flown() will not do, and each flight's try must be kept
  // for its finish_flight call.
  std::map<int64_t, int> tries;
  while (const std::optional<Taken_flight> taken = store->take_flight(30)) {
    tries[taken->id] = taken->tries;
  }
  // Finished in the reverse of the order sent. ALPHA's entry is first made from `later`, then must
  // pass to `first` although the score is the same. A store that replaces an entry only for a
  // higher score would keep `later` and rank BRAVO above ALPHA.
  for (const int64_t id : {later, between, first}) {
    ASSERT_TRUE(store->finish_flight(id, tries[id], completed(3000)));
  }
  const Table_page page = first_page(*store, {1, 0});
  EXPECT_EQ(players_of(page), (std::vector<std::string>{"ALPHA 3000", "BRAVO 3000"}));
  ASSERT_FALSE(page.entries.empty());
  EXPECT_EQ(page.entries[0].id, first);
  EXPECT_EQ(page.count, 2);
}

// Equal scores across the end of a page: the next page starts right after the last entry shown,
// whatever scores it shares with the ones that follow.
TEST_P(Store_test, PagesOfEqualScoresShowEveryEntryOnceInTheOrderSent) {
  std::vector<std::string> sent_order;
  for (int p = 0; p < 23; ++p) {
    const std::string name = "P" + std::string(1, static_cast<char>('A' + p));
    // The players are PA to PW, and number 20 is PU: sent 21st, but first on the board with 3000.
    flown(*store, sent(name, name), completed(p == 20 ? 3000 : 2000));
    if (p != 20) {
      sent_order.push_back(name + " 2000");
    }
  }
  sent_order.insert(sent_order.begin(), "PU 3000");
  // With a limit of 1 each page ends between two entries, so nearly all the breaks fall among
  // equal scores. Limits of 3 and 10 leave a short last page of 2 and 3 entries.
  for (const int limit : {1, 3, 10}) {
    std::vector<std::string> names;
    std::vector<int64_t> ranks;
    std::string cursor;
    // The bound is well above the 23 pages that a limit of 1 needs; it ends the loop if a cursor
    // keeps leading back to entries already shown.
    for (int pages = 0; pages < 100; ++pages) {
      const std::optional<Table_page> page = store->table({1, 0}, rules_edition, limit, cursor);
      ASSERT_TRUE(page.has_value());
      for (const std::string& name : players_of(*page)) {
        names.push_back(name);
      }
      for (const Table_entry& entry : page->entries) {
        ranks.push_back(entry.rank);
      }
      cursor = page->next;
      if (cursor.empty()) {
        break;
      }
    }
    EXPECT_EQ(names, sent_order) << "pages of " << limit;
    for (size_t r = 0; r < ranks.size(); ++r) {
      EXPECT_EQ(ranks[r], static_cast<int64_t>(r + 1)) << "pages of " << limit;
    }
  }
}

// A cursor is the store's own, for one board and edition: another board, another edition or
// another store refuses it.
TEST_P(Store_test, ACursorReadsOnlyOnTheBoardAndEditionItWasMadeFor) {
  flown(*store, sent("ALPHA", "a1"), completed(3000));
  flown(*store, sent("BRAVO", "b1"), completed(2000));
  // Two entries and a limit of 1 leave one entry to come, so the page must have a cursor.
  const std::optional<Table_page> first = store->table({1, 0}, rules_edition, 1, "");
  ASSERT_TRUE(first.has_value());
  const std::string cursor = first->next;
  ASSERT_NE(cursor, "");
  // The cursor is first shown to work where it belongs, so the refusals below come from the
  // changed board, edition or store.
  EXPECT_TRUE(store->table({1, 0}, rules_edition, 1, cursor).has_value());
  EXPECT_FALSE(store->table({1, 1}, rules_edition, 1, cursor).has_value());
  EXPECT_FALSE(store->table({0, 0}, rules_edition, 1, cursor).has_value());
  EXPECT_FALSE(store->table({1, 0}, rules_edition + 1, 1, cursor).has_value());
  const std::unique_ptr<Store> elsewhere = GetParam().make();
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_FALSE(elsewhere->table({1, 0}, rules_edition, 1, cursor).has_value());
}

// A name or a reason is only ever data, whatever it holds.
TEST_P(Store_test, TextsAreKeptAsTheyAre) {
  const std::string reason = "it's \"forged\"; DROP TABLE flights; -- \\ %s %n <script>";
  const int64_t id =
      flown(*store, sent("ALPHA", "x'); DELETE FROM flights; --"), rejected(reason, 5));
  EXPECT_EQ(store->flight(id)->verdict.reason, reason);
  int64_t again = 0;
  // The same key is still recognised under another name, so the flight is there and its key was
  // kept whole, quote and semicolons included.
  EXPECT_FALSE(store->add_flight(sent("BRAVO", "x'); DELETE FROM flights; --"), again));
  EXPECT_EQ(again, id);
}

}  // namespace
