/*
 * Pins down the order in which the engine calls components and the moment at which objects come
 * and go. A Recorder component writes each callback into one shared list, and tests advance the
 * engine frame by frame and compare that list. Other tests cover weak references, templates,
 * transforms, scene loading and pooling. A recurring rule is that waking happens inside the call
 * that causes it, while Start waits for a frame and ordinary destruction for the frame's end.
 */
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/PoolManager.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;
using ::testing::ElementsAre;

namespace
{
// Shared by all recorders, so entries of different components keep their relative order. It
// outlives a single test, which is why the fixture's SetUp empties it.
std::vector<std::string> calls;

class Recorder : public Component
{
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    int updates = 0;

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override
    {
        // Only the first update is logged, so tests may run several frames without the list
        // growing. The counter still sees each one.
        if (updates++ == 0) calls.push_back(tag + ".Update");
    }
    void LateUpdate() override
    {
        // Update has already raised the counter in this frame, so 1 marks the first updated frame
        // and later ones are left out.
        if (updates == 1) calls.push_back(tag + ".LateUpdate");
    }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        calls.clear();
    }
};
} // namespace

TEST_F(LifecycleTest, CallsRunInEngineOrder)
{
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>("a");
    // No frame has run yet: both calls were made inside AddComponent.
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable"));
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
    calls.clear();
    GameObject::Destroy(object);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation)
{
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    auto* recorder = child->AddComponent<Recorder>("c");
    Frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(recorder->updates, 0);
    parent->SetActive(true);
    // Activating the parent wakes the child's component at once, before the next frame. While the
    // parent was inactive even Awake was held back.
    EXPECT_THAT(calls, ElementsAre("c.Awake", "c.OnEnable"));
    Frames(1);
    EXPECT_EQ(recorder->updates, 1);
    parent->SetActive(false);
    EXPECT_EQ(calls.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled)
{
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>("a");
    // Disabled before the first frame, so Start is still owed when the component is enabled again.
    recorder->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(recorder->updates, 0);
    EXPECT_THAT(calls, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    recorder->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(recorder->updates, 1);
    // Index 4 follows Awake, OnEnable, OnDisable and the second OnEnable. The earlier enabling did
    // not use up the Start call.
    EXPECT_EQ(calls[4], "a.Start");
}

TEST_F(LifecycleTest, WeakHandleNoticesDestroyedTargetAfterFrameEnds)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    auto* component = child->AddComponent<Recorder>("c");
    WeakRef<GameObject> childRef(child);
    WeakRef<Recorder> componentRef(component);

    GameObject::Destroy(parent);
    // Destroy only marks the tree. The child is marked along with its parent, yet references to it
    // stay alive until the frame ends.
    EXPECT_TRUE(childRef.IsAlive());
    EXPECT_TRUE(child->IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(childRef.IsAlive());
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(engine->Scenes().ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject)
{
    GameObject* object = GameObject::Create("a");
    auto* component = object->AddComponent<Recorder>("a");
    // Given a component, Destroy removes that component alone, and the object can still be queried
    // afterwards.
    GameObject::Destroy(component);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "a component marked for destruction is not found";
    Frames(1);
    EXPECT_TRUE(object->Components().empty());
    EXPECT_EQ(calls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame)
{
    struct Spawner : Component
    {
        bool spawned = false;
        void Update() override
        {
            if (spawned) return;
            spawned = true;
            // Runs in the middle of the frame's updates. The new component wakes at once, but its
            // Start and first Update must wait for the next frame.
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("late.Awake", "late.OnEnable"));
    Frames(1);
    EXPECT_THAT(calls,
                ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, TemplateAwakesAfterWholeTreeIsBuilt)
{
    struct NeedsChild : Component
    {
        bool sawChild = false;
        void Awake() override { sawChild = GetTransform().ChildCount() == 1; }
    };
    ObjectTemplate tile("Tile",
                        [](GameObject& root)
                        {
                            // The component is added before the child, so an Awake run straight
                            // from AddComponent would count 0 children. Seeing 1 proves that
                            // waking waits until the builder has returned.
                            root.AddComponent<NeedsChild>();
                            GameObject::Create("Shadow", &root.GetTransform());
                        });
    GameObject* instance = tile.Instantiate();
    EXPECT_TRUE(instance->GetComponent<NeedsChild>()->sawChild);
    EXPECT_TRUE(instance->ActiveInHierarchy());
}

TEST_F(LifecycleTest, TransformKeepsWorldPlacementWhenReparented)
{
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->GetTransform().SetPosition({12, 4, 0});
    child->SetParent(parent);
    // The local position is the world offset divided by the parent's scale: (12 - 10) / 2 = 1 and
    // 4 / 2 = 2. The local scale becomes 1 / 2 = 0.5 so that the world size stays the same.
    EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(child->GetTransform().Position().x, 12.0f);
    EXPECT_FLOAT_EQ(child->GetTransform().LocalScale().x, 0.5f);
    parent->GetTransform().SetLocalPosition({0, 0, 0});
    // With the parent at the origin, the kept local x of 1 times the scale of 2 gives 2.
    EXPECT_FLOAT_EQ(child->GetTransform().Position().x, 2.0f) << "world values follow the parent";
}

TEST_F(LifecycleTest, SceneLoadsAsyncAndPersistentObjectsSurvive)
{
    int built = 0;
    engine->Scenes().Register(1, "Game",
                              [&](Scene& scene)
                              {
                                  ++built;
                                  scene.CreateObject("GameRoot");
                              });
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    WeakRef<GameObject> doomed(GameObject::Create("Doomed"));

    auto operation = engine->Scenes().LoadSceneAsync(1);
    operation->allowSceneActivation = false;
    Frames(5);
    // Without permission to activate, progress stops at 0.9 however many frames pass, and the
    // scene's builder is not run.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(built, 0);
    operation->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine->Scenes().ActiveScene().Name(), "Game");
    EXPECT_FALSE(doomed.IsAlive());
    // The same object is found again, not a copy. Doomed had no such mark and went with the old
    // scene.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(LifecycleTest, PoolReusesDeactivatedInstancesAndNamesNewOnes)
{
    Pool* pool = PoolManager::AddPool({"Tile", ObjectTemplate("Tile", {}), nullptr, true, 2});
    GameObject* first = pool->GetPooledObject();
    GameObject* second = pool->GetPooledObject();
    EXPECT_EQ(first->Name(), "Tile e0");
    EXPECT_EQ(second->Name(), "Tile e1");
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pool->GetPooledObject(), nullptr) << "a capped, full pool gives none";
    // Deactivating is all it takes to hand an object back: the full pool gives out this same one
    // on the next request.
    first->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), first);
    WeakRef<GameObject> ref(first);
    PoolManager::DestroyPool(pool);
    // The call also clears the caller's pointer. The pooled objects themselves are gone once the
    // frame has ended.
    EXPECT_EQ(pool, nullptr);
    Frames(1);
    EXPECT_FALSE(ref.IsAlive());
}
