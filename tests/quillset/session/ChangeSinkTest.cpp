// The session's writes end in one sink: each write's keys are published
// once, with the control that caused them; a batch publishes once at its end
// and a refused write publishes nothing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "quillset/session/ChangeSink.h"
#include "quillset/session/StateEditor.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/ModelAccess.h"

using namespace sessiontest;
using qvchange::ChangeSink;
using qvchange::SunkKey;

namespace {

// Each publication as "key(source) key(source)", a source named by the
// caller's table ("-" for none).
struct SinkLog {
  std::vector<std::string> publications;
  // A non-null source the test did not name prints as "?", so an unexpected pointer shows up as a
  // mismatch in the compared text. The listener looks this function up when it is called, so a
  // test may replace it before or after subscribing.
  std::function<std::string(const void*)> name = [](const void* s) { return s ? "?" : "-"; };

  // The returned function keeps a pointer to this log, so the log must stay where it is and
  // outlive the subscription that holds the function.
  ChangeSink::Listener Listener() {
    return [this](const std::vector<SunkKey>& keys) {
      std::string text;
      // A mention is marked "~", after "+" when the key was written too.
      for (const SunkKey& k : keys)
        text += (text.empty() ? "" : " ") + std::string(k.key.utf8_str()) + "(" + name(k.source) + ")" +
                (k.mentioned ? (k.written ? "+~" : "~") : "");
      publications.push_back(text);
    };
  }
};

// The bar keeps the boundaries between publications visible: two publications of one key read
// "*A(-) | *B(-)", while one publication of both keys reads "*A(-) *B(-)".
std::string SinkText(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : " | ") + i;
  return out;
}

// Each row runs against a new sink and listener, so no keys or open batches carry over from the
// row before. The expected text fixes the number of publications, the order of their keys, their
// sources and their marks at once.
TEST(ChangeSink, PublishesEachWriteOnceAndABatchAtItsOutermostEnd) {
  // The two integers only lend their addresses. Sources are compared as pointers and their
  // contents play no part.
  int x = 0, y = 0;
  const void* a = &x;
  const void* b = &y;
  struct Case {
    const char* name;
    std::function<void(ChangeSink&)> steps;
    const char* heard;
  };
  const std::vector<Case> cases = {
      {"a write outside a batch at once", [&](ChangeSink& s) { s.Record(L"*A"); s.Record(L"*B", a); },
       "*A(-) | *B(a)"},
      {"no keys, no publication", [&](ChangeSink& s) { s.Record(std::vector<String>()); }, ""},
      {"a list of keys as one", [&](ChangeSink& s) { s.Record({L"*A", L"*B", L"*A"}, a); }, "*A(a) *B(a)"},
      {"a batch once at its end, keys in first order",
       [&](ChangeSink& s) {
         // The batch ends when the lambda returns and its local is destroyed, which is before the
         // expectations run. *B is recorded first and again last, yet appears once and keeps its
         // first place ahead of *A.
         ChangeSink::Batch batch = s.Begin();
         s.Record(L"*B");
         s.Record(L"*A", a);
         s.Record(L"*B");
       },
       "*B(-) *A(a)"},
      {"nested batches at the outermost end",
       [&](ChangeSink& s) {
         // A write without a source takes that of the batch around it. The inner batch without one
         // passes on the outer's a for *A, the inner batch of b gives b to *B, and *C gets a again
         // once that inner batch has ended.
         ChangeSink::Batch outer = s.Begin(a);
         {
           ChangeSink::Batch inner = s.Begin();
           s.Record(L"*A");
         }
         EXPECT_TRUE(s.InBatch());
         {
           ChangeSink::Batch inner = s.Begin(b);
           s.Record(L"*B");
         }
         s.Record(L"*C");
       },
       "*A(a) *B(b) *C(a)"},
      {"two sources of one key: none",
       [&](ChangeSink& s) {
         // Two different controls for one key leave no single cause, so *A is published without a
         // source. *B is written twice by the same control and keeps it.
         ChangeSink::Batch batch = s.Begin();
         s.Record(L"*A", a);
         s.Record(L"*A", b);
         s.Record(L"*B", a);
         s.Record(L"*B", a);
       },
       "*A(-) *B(a)"},
      {"a mention at once, marked", [&](ChangeSink& s) { s.Mention(L"*A", a); s.Mention(std::vector<String>(), a); },
       "*A(a)~"},
      {"mentions of a list as one", [&](ChangeSink& s) { s.Mention(std::vector<String>{L"*A", L"*B"}, b); }, "*A(b)~ *B(b)~"},
      {"a mention keeps the source it names, not its batch's",
       [&](ChangeSink& s) {
         ChangeSink::Batch batch = s.Begin(a);
         s.Mention(L"*A");
         s.Mention(std::vector<String>{L"*B"}, b);
         s.Record(L"*C");
       },
       "*A(-)~ *B(b)~ *C(a)"},
      {"a key written and mentioned in one batch: once, with both marks",
       [&](ChangeSink& s) {
         // Writes and mentions of a key merge into one entry whichever comes first: *A is
         // mentioned and then written, *B written and then mentioned, and both end as "+~". The
         // first touch decides the place, so *A leads.
         ChangeSink::Batch batch = s.Begin();
         s.Mention(L"*A");
         s.Record(L"*B", a);
         s.Record(L"*A");
         s.Mention(L"*B", a);
       },
       "*A(-)+~ *B(a)+~"},
      {"an empty batch publishes nothing", [&](ChangeSink& s) { ChangeSink::Batch batch = s.Begin(a); }, ""},
      {"a moved batch ends once",
       [&](ChangeSink& s) {
         // Both locals are destroyed at the end, but only the batch that was moved to still holds
         // the open state. *B is recorded after the move and still joins *A, which shows that the
         // move itself ends nothing.
         ChangeSink::Batch first = s.Begin();
         s.Record(L"*A");
         ChangeSink::Batch second(std::move(first));
         s.Record(L"*B");
       },
       "*A(-) *B(-)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeSink sink;
    SinkLog heard;
    heard.name = [&](const void* s) -> std::string { return s == a ? "a" : s == b ? "b" : s ? "?" : "-"; };
    // Declared after the log and the sink, the subscription is destroyed before both, so the
    // listener cannot be called with a log that is gone.
    ChangeSink::Subscription subscription = sink.Subscribe(heard.Listener());
    c.steps(sink);
    EXPECT_FALSE(sink.InBatch());
    EXPECT_EQ(SinkText(heard.publications), c.heard);
  }
}

// A settled batch publishes what waits when it ends, inside an outer batch
// too, and only then runs its step; the outer batch's later writes come on
// their own.
TEST(ChangeSink, ASettledBatchPublishesAtItsEndThenSettles) {
  int x = 0;
  const void* a = &x;
  ChangeSink sink;
  SinkLog heard;
  heard.name = [&](const void* s) -> std::string { return s == a ? "a" : s ? "?" : "-"; };
  ChangeSink::Subscription subscription = sink.Subscribe(heard.Listener());
  {
    ChangeSink::Batch outer = sink.Begin();
    sink.Record(L"*A");
    {
      // *B has no source of its own and takes a from this batch, while the mention of *C stays
      // without one. *A already waits from the outer batch and goes out in the same publication
      // when this batch ends.
      ChangeSink::Batch settled = sink.BeginSettled(a, [&] { heard.publications.push_back("settled"); });
      sink.Record(L"*B");
      sink.Mention(L"*C");
      EXPECT_TRUE(heard.publications.empty());
    }
    sink.Record(L"*D");
    EXPECT_EQ(SinkText(heard.publications), "*A(-) *B(a) *C(-)~ | settled");
    // One with nothing waiting still settles.
    { ChangeSink::Batch settled = sink.BeginSettled(nullptr, {}); }
    // The settled batches inside have ended by now without closing the outer one.
    EXPECT_TRUE(sink.InBatch());
  }
  EXPECT_FALSE(sink.InBatch());
  EXPECT_EQ(SinkText(heard.publications), "*A(-) *B(a) *C(-)~ | settled | *D(-)");
}

// Listeners hear while subscribed; one may go while a publication runs, a
// subscription may outlive its sink, and a write made while listening is a
// publication of its own.
TEST(ChangeSink, SubscriptionsComeAndGo) {
  // The logs and the kept subscription are declared outside the sink's block because they are
  // checked after the sink is destroyed.
  SinkLog first, second;
  ChangeSink::Subscription kept;
  {
    ChangeSink sink;
    // Declared ahead of the listener below, which captures it by reference and resets it. It is
    // filled only after that listener has subscribed, so its own listener comes later in the
    // calling order.
    ChangeSink::Subscription one;
    ChangeSink::Subscription two = sink.Subscribe([&](const std::vector<SunkKey>& keys) {
      second.Listener()(keys);
      one.Reset();  // the later listener, not yet called, hears no more
      // The condition ends the recursion: *A makes the listener record *Again, and when *Again is
      // heard in turn nothing more is recorded. Without it each publication would cause another
      // one.
      if (keys.front().key == L"*A") sink.Record(L"*Again");
    });
    one = sink.Subscribe(first.Listener());
    EXPECT_TRUE(one.Active());
    sink.Record(L"*A");
    EXPECT_FALSE(one.Active());
    sink.Record(L"*B");
    kept = std::move(two);
    EXPECT_FALSE(two.Active());
    EXPECT_TRUE(kept.Active());
  }
  EXPECT_FALSE(kept.Active());
  kept.Reset();
  EXPECT_EQ(SinkText(first.publications), "");
  EXPECT_EQ(SinkText(second.publications), "*A(-) | *Again(-) | *B(-)");
}

// Opens a session with one job and listens to its sink. The model's start values are written
// before the subscription is made, so the log begins empty.
class SessionSinkTest : public SessionWindowTest {
 protected:
  void SetUp() override {
    SessionWindowTest::SetUp();
    OpenWithWindow("ppd/change_printer.ppd", 1);
    for (const auto& [k, v] : {std::pair<const wchar_t*, const wchar_t*>{L"*PageSize", L"Letter"},
                               {L"*ZQPCMID", L"-1"}, {L"*ZQDuplex", L"False"}})
      EXPECT_GE(Model().SetCurrentValue(k, v), 0);
    heard.name = [this](const void* s) -> std::string { return s == &control ? "control" : s ? "?" : "-"; };
    subscription = session->Changes().Subscribe(heard.Listener());
  }
  // The listener writes into this fixture's log, so it is taken off before the base class takes
  // the session down.
  void TearDown() override {
    subscription.Reset();
    SessionWindowTest::TearDown();
  }

  int control = 0;  // stands for a control's window
  SinkLog heard;
  ChangeSink::Subscription subscription;
};

// The rows share one session, so each is undone on the model afterwards. The model's own setters
// do not reach the sink, which lets a row prepare values without adding to the log.
TEST_F(SessionSinkTest, EachKindOfWritePublishesItsKeysOnce) {
  using Change = QVUISession::Change;
  // Only the address is meant. The object behind it is an int, so the write paths used here must
  // pass the pointer on and compare it, not call through it.
  const wxWindow* source = reinterpret_cast<const wxWindow*>(&control);
  struct Case {
    const char* name;
    std::function<void(QVUISession&)> write;
    const char* heard;
  };
  const std::vector<Case> cases = {
      {"a value", [](QVUISession& s) { s.WriteValue(L"*PageSize", L"A4"); }, "*PageSize(-)"},
      {"a value alone", [](QVUISession& s) { s.WriteValue(L"*PageSize", L"A4", true); }, "*PageSize(-)"},
      {"one job's value", [](QVUISession& s) { s.WriteJobValue(0, L"*PageSize", L"A4"); }, "*PageSize(-)"},
      {"one job's value back", [](QVUISession& s) { s.RestoreJobValue(0, L"*PageSize", L"NoSuchSize"); },
       "*PageSize(-)"},
      {"a person's change with its follow-up and companion",
       [&](QVUISession& s) {
         // The catalog entry is filled first so that the *PageSize rules have something to drop.
         // The companion *PageSize is written before *ZQDuplex, and the dropped *ZQPCMID comes
         // last, all in one publication that carries the control.
         ASSERT_GE(qvtest::EditModel(s).SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
         Change change;
         change.key = L"*ZQDuplex";
         change.value = L"Top";
         change.rulesKey = L"*PageSize";
         change.before = {StringPair(L"*PageSize", L"A4")};
         change.source = source;
         s.ApplyChange(change);
       },
       "*PageSize(control) *ZQDuplex(control) *ZQPCMID(control)"},
      {"a change that does not count: the write alone",
       [&](QVUISession& s) {
         Change change;
         change.key = L"*PageSize";
         change.value = L"Letter";
         // The model already holds Letter, so the change does not count and no follow-up runs. The
         // write itself still happens and is published with its control.
         change.counts = Change::kIfDiffers;
         change.source = source;
         s.ApplyChange(change);
       },
       "*PageSize(control)"},
      {"follow-ups alone",
       [](QVUISession& s) {
         ASSERT_GE(qvtest::EditModel(s).SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
         s.ApplyFollowUps(L"*PageSize");
       },
       "*ZQPCMID(-)"},
      {"the booklet cover's entry", [](QVUISession& s) { s.ResetBookletCoverEntry(false); },
       "*ZQCoverSizePCMID(-) *ZQCoverSizePCSizeName(-)"},
      {"the layout mode", [](QVUISession& s) { s.SetLayoutMode(L"TwoUp"); }, "*ZQRIPBooklet(-)"},
      {"locked, shown, enabled",
       [](QVUISession& s) {
         s.States().LockKey(L"*PageSize", true);
         s.States().ShowKey(L"*ZQDuplex", false);
         s.States().EnableKey(L"*ZQPCMID", false);
       },
       "*PageSize(-) | *ZQDuplex(-) | *ZQPCMID(-)"},
      {"an option offered and its text", [](QVUISession& s) {
         s.States().OfferOption(L"*PageSize", L"A4", false);
         s.SetOptionText(L"*PageSize", L"A4", L"A four");
       },
       "*PageSize(-) | *PageSize(-)"},
      {"a batch of writes once, as the control's",
       [&](QVUISession& s) {
         // The lock names no source and takes the control from the batch. The two writes of
         // *PageSize become one entry at the place of the first.
         qvchange::ChangeSink::Batch batch = s.BeginChange(source);
         s.WriteValue(L"*PageSize", L"A4");
         s.States().LockKey(L"*ZQDuplex", true);
         s.WriteValue(L"*PageSize", L"Letter");
         EXPECT_TRUE(heard.publications.empty()) << "nothing before the batch ends";
       },
       "*PageSize(control) *ZQDuplex(control)"},
      {"refused writes publish nothing",
       [&](QVUISession& s) {
         // The refusals have two causes: a key the model does not know, and a value no option
         // offers. RestoreJobValue accepts an unoffered value, as an earlier row shows, so here it
         // is given an unknown key.
         s.WriteValue(L"*NoSuchKey", L"A4");
         s.WriteJobValue(0, L"*PageSize", L"NoSuchSize");
         s.RestoreJobValue(0, L"*NoSuchKey", L"A4");
         s.ApplyChange(L"*NoSuchKey", L"A4");
         s.States().LockKey(L"*NoSuchKey", true);
         s.States().OfferOption(L"*NoSuchKey", L"A4", true);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.publications.clear();
    c.write(*session);
    EXPECT_EQ(SinkText(heard.publications), c.heard);
    // What the model took is what was published: undone for the next case.
    for (const wchar_t* key : {L"*PageSize", L"*ZQDuplex", L"*ZQPCMID"}) {
      Model().SetLocked(key, false);
      Model().SetShown(key, true);
      Model().SetEnabled(key, true);
    }
    // An earlier row withdraws A4 and the later batch row writes it, so the option has to be
    // offered again in between.
    Model().SetOptionAvailable(L"*PageSize", L"A4", true);
    ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"Letter"), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQDuplex", L"False"), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"-1"), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQRIPBooklet", L"False"), 0);
  }
}

// The editor reads the session's model cell at each write: an empty cell
// writes and publishes nothing, the cell filled later is the model written.
TEST_F(SessionSinkTest, TheStateEditorWritesTheModelItsCellHolds) {
  // The editor is bound to this variable, not to the pointer value it holds now, so the variable
  // must outlive the editor. Filling it below is enough to make the same editor write to the
  // model.
  ZQControlInfo* cell = nullptr;
  qvchange::StateEditor editor(cell, session->Changes());
  EXPECT_LT(editor.LockKey(L"*PageSize", true).status, 0);
  EXPECT_LT(editor.OfferOption(L"*PageSize", L"A4", false), 0);
  EXPECT_LT(editor.LockAllKeys(true), 0);
  EXPECT_FALSE(editor.TurnMixedMediaOn());
  EXPECT_EQ(SinkText(heard.publications), "");
  cell = &Model();
  const qvchange::WriteResult locked = editor.LockKey(L"*PageSize", true);
  EXPECT_GE(locked.status, 0);
  EXPECT_EQ(Join(locked.changed), "*PageSize");
  bool isLocked = false;
  Model().IsLocked(L"*PageSize", isLocked);
  EXPECT_TRUE(isLocked);
  EXPECT_EQ(SinkText(heard.publications), "*PageSize(-)");
  Model().SetLocked(L"*PageSize", false);
}

}  // namespace
