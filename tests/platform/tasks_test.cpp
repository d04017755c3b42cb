/*
 * Checks coroutine tasks against a headless engine stepped frame by frame. Each test starts a task
 * or a delayed call, advances the runner, and reads which steps have left a mark in a vector or
 * counter. Waits count scaled game time, and a task can end early through its handle, its owner
 * node or a scene change.
 */
#include "platform/scene/Tasks.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineTestUtil.h"
#include "platform/scene/Behaviour.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// Marks its progress with 1, 2 and 3 around two waits. The coroutine keeps only the pointer, so
// the vector must outlive the task.
Task Steps(std::vector<int>* out, float first, float second) {
    out->push_back(1);
    co_await Wait(first);
    out->push_back(2);
    co_await Wait(second);
    out->push_back(3);
}

class Tasks : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadBuilt(run, "T_Tasks",
                              [](Scene& s) { s.AddCanvas("MainCanvas").AddChild("Owner"); }));
    }
    HeadlessRunner run;
    std::vector<int> seen;
};

TEST_F(Tasks, RunsToTheFirstWaitAtOnceThenResumesWhenTheWaitHasPassed) {
    TaskHandle t = StartTask(Steps(&seen, 0.5f, 0));
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // 29 frames are about 0.483 s, just short of the wait.
    run.Frames(29);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    run.Frame();  // 30 frames of 1/60 s: half a second
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(t.Done());
    run.Frame();  // Wait(0): the next frame
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(t.Finished());
}

TEST_F(Tasks, TimeScaleStretchesWaits) {
    Engine::Get().timeScale = 0.5f;
    StartTask(Steps(&seen, 0.5f, 10));
    // At half speed the 0.5 s wait takes a full second, 60 frames, so frame 59 must still show one
    // step.
    run.Frames(59);
    EXPECT_EQ(seen.size(), 1u);
    run.Frame();
    EXPECT_EQ(seen.size(), 2u);
    Engine::Get().timeScale = 0;  // paused: nothing moves
    run.Frames(1000);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Tasks, OwnerDestructionAndCancelStopTheTask) {
    Node* owner = run.Find("Owner");
    TaskHandle a = StartTask(Steps(&seen, 0.1f, 0), owner);
    std::vector<int> other;
    TaskHandle b = StartTask(Steps(&other, 0.1f, 0));
    b.Cancel();
    Destroy(owner);
    run.Wait(0.5f);
    // Both tasks ran to their first wait inside StartTask, so the 1 stays and only the later steps
    // are lost.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(other, (std::vector<int>{1}));
    EXPECT_TRUE(a.Done());
    // Done tells that a task will not go on, for whatever reason. Finished is kept for one that
    // ran to its end.
    EXPECT_FALSE(a.Finished());
}

TEST_F(Tasks, SceneChangeDropsTheScenesTasks) {
    int calls = 0;
    After(0.2f, [&] { ++calls; });
    ASSERT_TRUE(LoadBuilt(run, "T_Tasks2", [](Scene& s) { s.AddCanvas("MainCanvas"); }));
    run.Wait(0.5f);
    EXPECT_EQ(calls, 0);
    After(0.2f, [&] { ++calls; });
    // The new scene's call shows that the change drops old tasks without stopping later ones.
    run.Wait(0.25f);
    EXPECT_EQ(calls, 1);
}

// The frame order: input, steps, tasks, animators. A task due this frame sees
// what the step did this frame.
class Stepper : public Behaviour {
  public:
    explicit Stepper(std::vector<int>* o) : out(o) {}
    void Update(float) override { out->push_back(10); }
    std::vector<int>* out;
};

TEST_F(Tasks, TasksRunAfterPerFrameSteps) {
    run.Find("Owner")->AddComponent<Stepper>(&seen);
    // The call is due in the very next frame, the same one in which the Stepper first updates, so
    // the vector shows their order.
    After(0, [this] { seen.push_back(20); });
    run.Frame();
    EXPECT_EQ(seen, (std::vector<int>{10, 20}));
}

}  // namespace
