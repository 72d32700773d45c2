/*
 * Checks loading of scene JSON from text, from fixture files and through an engine's scene source.
 * Good input is loaded and then inspected object by object, partly before and partly after the
 * engine installs it, because creation hooks run only on installing. Bad input goes through a
 * table in which each row expects a single error with its file, JSON pointer and message. The last
 * tests drive whole frames to pin down when a requested scene takes over and what outlives the old
 * one.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentFiles.h"
#include "engine/content/SceneLoader.h"
#include "tests/engine/content/ContentProbes.h"

namespace {
const std::string kFixtures = std::string(FB_SOURCE_DIR) + "/tests/fixtures";

// Reads by full path, so the content root need not point at the fixtures for this scene.
std::unique_ptr<Scene> LoadGood(ContentErrors& errors) {
    return LoadSceneFile(kFixtures + "/scenes/Good.json", errors);
}

// Points the content folder at the test fixtures for one test.
struct FixtureContent {
    // Member initialisers run before the constructor body, so this holds the earlier root by the
    // time SetRoot replaces it. The destructor puts it back even when a failed ASSERT leaves the
    // test early.
    std::string saved = ContentFiles::Root();
    FixtureContent() { ContentFiles::SetRoot(kFixtures); }
    ~FixtureContent() { ContentFiles::SetRoot(saved); }
};
}  // namespace

TEST(SceneLoader, GoodFixtureBuildsHierarchyTransformsAndFields) {
    Engine engine;
    ContentErrors errors;
    auto scene = LoadGood(errors);
    ASSERT_TRUE(scene) << errors.Text();
    EXPECT_EQ(scene->Name(), "Good");
    // Installing takes ownership and runs the creation hooks, so the objects are looked up through
    // the engine from here on.
    engine.Install(std::move(scene));
    Scene* s = engine.CurrentScene();
    SceneObject* level = s->Find("Level");
    SceneObject* bear = s->Find("Bear");
    SceneObject* hunter = s->Find("Hunter");
    ASSERT_TRUE(level && bear && hunter);
    EXPECT_EQ(bear->id, "bear");
    // Children are expected in file order, bear before hunter.
    EXPECT_EQ(std::vector<SceneObject*>(level->Children().begin(), level->Children().end()),
              (std::vector<SceneObject*>{bear, hunter}));
    EXPECT_EQ(bear->tag, "Player");
    EXPECT_EQ(bear->LocalPosition(), Vec3(1.5f, -2, 0));
    EXPECT_EQ(bear->LocalRotation(), Vec3(0, 0, 30));
    EXPECT_EQ(bear->LocalScale(), Vec3(2, 2, 1));
    EXPECT_FALSE(hunter->ActiveSelf());
    EXPECT_EQ(hunter->layer, 3);

    auto* k = bear->GetComponent<ProbeKinds>();
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, 7);
    EXPECT_EQ(k->speed, 2.0f);
    EXPECT_EQ(k->label, "hello");
    EXPECT_EQ(k->offset, Vec2(1, 2.5f));
    EXPECT_EQ(k->target, Vec3(4, 5, 6));
    EXPECT_EQ(k->tint, (Color{1, 0.5f, 0, 0.25f}));
    // Forward references: the hunter comes after the bear in the file.
    EXPECT_EQ(k->buddy.Get(), hunter);
    // The hunter carries two targets and aim must reach the second. Component references are
    // written as ID or ID#N with N counted from zero, so a lookup that ignored N would give
    // targets[0] here.
    auto targets = hunter->GetComponents<ProbeTarget>();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(k->aim.Get(), targets[1]);
    EXPECT_FALSE(targets[1]->Enabled());
    ASSERT_TRUE(k->sound);
    EXPECT_EQ(k->sound->name, "growl");
    // A record given only some of its keys keeps the defaults of the rest: wait is loaded while at
    // stays a zero vector.
    EXPECT_EQ(k->home.wait, 0.1f);
    EXPECT_EQ(k->home.at, Vec2());
    ASSERT_EQ(k->route.size(), 2u);
    EXPECT_EQ(k->route[0].marker.Get(), level);
    EXPECT_EQ(k->route[0].codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(k->route[1].at, Vec2(-3, 0.25f));
    EXPECT_EQ(k->route[1].marker.Get(), bear);
    ASSERT_EQ(k->group.size(), 3u);
    EXPECT_EQ(k->group[0].Get(), level);
    // An empty reference keeps its place in the list, so the hunter is still at index 2.
    EXPECT_FALSE(k->group[1].IsSet());
    EXPECT_EQ(k->group[2].Get(), hunter);
    EXPECT_EQ(k->weights, (std::vector<float>{0.25f, 1}));
    // Creation hooks ran after every reference was set; the inactive hunter's wait.
    EXPECT_TRUE(k->buddySetAtCreate);
    // Had OnCreate run, this would hold the loaded value instead of the initial -1.
    EXPECT_EQ(targets[0]->valueAtCreate, -1);
}

TEST(SceneLoader, MissingKeysTakeTheirDefaults) {
    Engine engine;
    ContentErrors errors;
    // The text has no "name", so the scene is named after the file without folder and extension:
    // "dir/Quarry.json" gives "Quarry". The path serves only as a label here, since the content is
    // passed in as text.
    auto scene = LoadSceneText(R"({"format": 1, "objects": [{"id": "rock",
        "position": [2, 3], "components": [{"type": "ProbeKinds"}]}]})",
                               "dir/Quarry.json", errors);
    ASSERT_TRUE(scene) << errors.Text();
    EXPECT_EQ(scene->Name(), "Quarry");
    SceneObject* rock = scene->Objects().at(0).get();
    // An object without a name takes its id as the name.
    EXPECT_EQ(rock->name, "rock");
    EXPECT_EQ(rock->tag, "Untagged");
    EXPECT_TRUE(rock->ActiveSelf());
    // Two numbers are enough for a position; z becomes 0. The scale that was left out is 1 on each
    // axis, not 0.
    EXPECT_EQ(rock->LocalPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(rock->LocalScale(), Vec3(1, 1, 1));
    auto* k = rock->GetComponent<ProbeKinds>();
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->Enabled());
    EXPECT_EQ(k->count, 3);
    EXPECT_EQ(k->target, Vec3(1, 2, 3));
    // Built but not installed: no creation hook has run yet.
    EXPECT_FALSE(k->buddySetAtCreate);
}

TEST(SceneLoader, InactiveObjectsAndTheirChildrenAreInactiveInTheHierarchy) {
    Engine engine;
    ContentErrors errors;
    // The child stands before its holder in the list, so parents can be linked only once all the
    // ids are known. The child has no "active" key of its own and is inactive purely through its
    // parent.
    auto scene = LoadSceneText(R"({"format": 1, "objects": [
        {"id": "child", "parent": "holder"}, {"id": "holder", "active": false},
        {"id": "free"}]})",
                               "Holders.json", errors);
    ASSERT_TRUE(scene) << errors.Text();
    EXPECT_FALSE(scene->Find("child")->ActiveInHierarchy());
    EXPECT_FALSE(scene->Find("holder")->ActiveInHierarchy());
    EXPECT_TRUE(scene->Find("free")->ActiveInHierarchy());
}

struct BadCase {
    // Also becomes the test's name, so it must stay unique after other characters turn into
    // underscores.
    const char* what;
    const char* objects;  // the "objects" array, or a whole document when it starts with '{'
    // JSON pointer to the faulty value, with list indices from zero; empty means the document as a
    // whole.
    const char* pointer;
    // Only a part of the message; the test searches for it.
    const char* message;
};

class BadScene : public testing::TestWithParam<BadCase> {};

TEST_P(BadScene, GivesOneErrorNamingFilePointerAndField) {
    Engine engine;
    // Needed by the prefab rows, which look up "Probe" under the content root.
    FixtureContent content;
    const BadCase& c = GetParam();
    std::string objects = c.objects;
    // A row starting with '[' is wrapped into a valid format 1 document, so the only fault is the
    // one in the row. Rows about the top level start with '{' and are used unchanged.
    std::string text = objects[0] == '{' ? objects : R"({"format": 1, "objects": )" + objects + "}";
    ContentErrors errors;
    EXPECT_FALSE(LoadSceneText(text, "bad.json", errors));
    // Exactly one error is wanted, so a fault that sets off follow-up errors fails the test too.
    // The assert also guards the indexing below.
    ASSERT_EQ(errors.Count(), 1u) << errors.Text();
    EXPECT_EQ(errors.List()[0].file, "bad.json");
    EXPECT_EQ(errors.List()[0].pointer, c.pointer);
    EXPECT_NE(errors.List()[0].message.find(c.message), std::string::npos) << errors.Text();
}

// Pastes string literals together, so the argument must be a literal and not empty, or a comma
// would be left hanging before the brace. It may also close the component and open another, as the
// "component index" row does to give the object one ProbeTarget.
#define KINDS(fields) R"([{"id": "a", "components": [{"type": "ProbeKinds", )" fields "}]}]"

// Pointers and positions are exact. In the "syntax" row the text is 13 characters long, so the
// error lies at column 14, just past the end. In "int range" 3000000000 is above 2147483647, the
// largest 32-bit int. A parent cycle is reported once, at the object that closes it, not once for
// each member. The duplicate key inside "x" is the sole error of its row, although "x" is itself
// no scene key.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScene,
    testing::Values(
        BadCase{"syntax", R"({"format": 1,)", "", "line 1, column 14"},
        BadCase{
            "duplicate key",
            R"([{"id": "a"}, {"id": "b", "components": [{"type": "ProbeKinds", "count": 1, "count": 2}]}])",
            "/objects/1/components/0/count", "duplicate key \"count\""},
        BadCase{"duplicate key after values and lists in a list",
                R"({"format": 1, "objects": [], "x": [1, "two", [3], {"k": 1, "k": 2}]})", "/x/3/k",
                "duplicate key \"k\""},
        BadCase{"no format", R"({"objects": []})", "", "missing \"format\""},
        BadCase{"word not among its choices",
                R"([{"id": "a", "components": [{"type": "Body2D", "bodyType": "flying"}]}])",
                "/objects/0/components/0/bodyType",
                "\"flying\" is not one of static, kinematic, dynamic"},
        BadCase{"format 2", R"({"format": 2, "objects": []})", "/format", "unsupported format 2"},
        BadCase{"scene key", R"({"format": 1, "objetcs": []})", "/objetcs", "unknown key"},
        BadCase{"no id", R"([{"name": "x"}])", "/objects/0", "missing \"id\""},
        BadCase{"object key", R"([{"id": "a", "colour": 1}])", "/objects/0/colour",
                "unknown key \"colour\""},
        BadCase{"duplicate id", R"([{"id": "a"}, {"id": "a"}])", "/objects/1/id",
                "duplicate id \"a\" (first at /objects/0)"},
        BadCase{"dangling parent", R"([{"id": "a", "parent": "b"}])", "/objects/0/parent",
                "no object with id \"b\""},
        BadCase{"parent cycle", R"([{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}])",
                "/objects/1/parent", "parent cycle"},
        BadCase{"bad transform", R"([{"id": "a", "scale": [1]}])", "/objects/0/scale",
                "expected [x, y, z] or [x, y], got 1 values"},
        BadCase{"unknown type", R"([{"id": "a", "components": [{"type": "Nope"}]}])",
                "/objects/0/components/0/type", "unknown component type \"Nope\""},
        BadCase{"unknown field", KINDS(R"("cuont": 1)"), "/objects/0/components/0/cuont",
                "unknown field \"cuont\" of ProbeKinds"},
        BadCase{"int from float", KINDS(R"("count": 1.5)"), "/objects/0/components/0/count",
                "expected an integer, got 1.5"},
        BadCase{"int range", KINDS(R"("count": 3000000000)"), "/objects/0/components/0/count",
                "out of range"},
        BadCase{"float from string", KINDS(R"("speed": "fast")"), "/objects/0/components/0/speed",
                "expected a number, got string"},
        BadCase{"vec2 length", KINDS(R"("offset": [1, 2, 3])"), "/objects/0/components/0/offset",
                "expected [x, y], got 3 values"},
        BadCase{"colour element", KINDS(R"("tint": [1, 1, true])"),
                "/objects/0/components/0/tint/2", "expected a number"},
        BadCase{"dangling ref", KINDS(R"("buddy": "hunter")"), "/objects/0/components/0/buddy",
                "no object with id \"hunter\""},
        BadCase{"ref in record in array", KINDS(R"("route": [{}, {"marker": "x"}])"),
                "/objects/0/components/0/route/1/marker", "no object with id \"x\""},
        BadCase{"record field", KINDS(R"("home": {"wiat": 1})"),
                "/objects/0/components/0/home/wiat", "unknown field \"wiat\" of ProbeStop"},
        BadCase{"no such component", KINDS(R"("aim": "a")"), "/objects/0/components/0/aim",
                "object \"a\" has no ProbeTarget"},
        BadCase{"component index", KINDS(R"("aim": "a#1"}, {"type": "ProbeTarget")"),
                "/objects/0/components/0/aim", "has 1 ProbeTarget, not #1"},
        BadCase{"component ref text", KINDS(R"("aim": "a#x")"), "/objects/0/components/0/aim",
                "is not ID or ID#N"},
        BadCase{"asset", KINDS(R"("sound": "missing-roar")"), "/objects/0/components/0/sound",
                "no sound \"missing-roar\""},
        BadCase{"callbacks", KINDS(R"("onDone": [])"), "/objects/0/components/0/onDone",
                "callback list"},
        BadCase{"enabled", KINDS(R"("enabled": 1)"), "/objects/0/components/0/enabled",
                "expected true or false, got 1"},
        BadCase{"unknown prefab", R"([{"id": "a", "prefab": "Nope"}])", "/objects/0/prefab",
                "no prefab \"Nope\""},
        BadCase{"prefab outside its folder", R"([{"id": "a", "prefab": "../scenes/Good"}])",
                "/objects/0/prefab", "is not a prefab name"},
        BadCase{"instance key", R"([{"id": "a", "prefab": "Probe", "components": []}])",
                "/objects/0/components", "unknown key \"components\" in a prefab instance"},
        BadCase{"instance id", R"([{"id": "a/b", "prefab": "Probe"}])", "/objects/0/id",
                "without '#' or '/'"},
        BadCase{"instance id taken", R"([{"id": "a"}, {"id": "a", "prefab": "Probe"}])",
                "/objects/1/id", "duplicate id \"a\""},
        BadCase{"override of no object",
                R"([{"id": "a", "prefab": "Probe", "overrides": {"nope": {}}}])",
                "/objects/0/overrides/nope", "prefab \"Probe\" has no object with id \"nope\""},
        BadCase{
            "override of no component",
            R"([{"id": "a", "prefab": "Probe", "overrides": {"part": {"components": {"ProbeKinds": {}}}}}])",
            "/objects/0/overrides/part/components/ProbeKinds", "has 0 ProbeKinds"},
        BadCase{
            "override field",
            R"([{"id": "a", "prefab": "Probe", "overrides": {"root": {"components": {"ProbeKinds": {"cuont": 1}}}}}])",
            "/objects/0/overrides/root/components/ProbeKinds/cuont",
            "unknown field \"cuont\" of ProbeKinds"},
        BadCase{
            "override ref in this file's ids",
            R"([{"id": "world"}, {"id": "a", "prefab": "Probe", "overrides": {"root": {"components": {"ProbeKinds": {"buddy": "part"}}}}}])",
            "/objects/1/overrides/root/components/ProbeKinds/buddy", "no object with id \"part\""}),
    [](const testing::TestParamInfo<BadCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "int from
        // float" becomes "int_from_float". The cast matters because isalnum is undefined for
        // negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Two instances of one prefab: ids get the instance's prefix, the instance's keys move
// the first object, overrides set fields (references in the instancing file's ids), and
// the prefab's own ids name its objects first, then the scene's.
TEST(SceneLoader, PrefabInstancesCopyTheirObjectsWithOverrides) {
    Engine engine;
    FixtureContent content;
    ContentErrors errors;
    // The world's buddy names "b/part", an object that exists only after a later entry is
    // expanded. In b's group the bare instance id "a" stands for the first object of that
    // instance, a/root.
    auto scene = LoadSceneText(R"({"format": 1, "objects": [
        {"id": "world", "components": [{"type": "ProbeKinds", "buddy": "b/part"}]},
        {"id": "a", "prefab": "Probe", "name": "First", "position": [3, 4]},
        {"id": "look", "prefab": "Looker"},
        {"id": "b", "prefab": "Probe", "parent": "world", "overrides": {
            "part": {"name": "Second part", "components": {"ProbeTarget": {"value": 9}}},
            "root": {"components": {"ProbeKinds": {"count": 6, "group": ["world", "a"]}}}}}]})",
                               "scene.json", errors);
    ASSERT_TRUE(scene) << errors.Text();
    // Looks up by id because names repeat between instances, whereas the ids stay distinct through
    // their prefix. An unknown id gives null, which the assert below catches.
    auto object = [&](const std::string& id) -> SceneObject* {
        for (auto& o : scene->Objects())
            if (o->id == id) return o.get();
        return nullptr;
    };
    SceneObject *world = object("world"), *a = object("a/root"), *b = object("b/root");
    ASSERT_TRUE(world && a && b && object("a/part") && object("b/part") && object("look/looker"));
    // One plain object, two from each Probe and one from Looker: 1 + 2 + 2 + 1 = 6.
    EXPECT_EQ(scene->Objects().size(), 6u);
    EXPECT_EQ(a->name, "First");
    EXPECT_EQ(a->LocalPosition(), Vec3(3, 4, 0));
    // No name was given for b, so its first object keeps the name root and does not take the
    // instance id.
    EXPECT_EQ(b->name, "root");
    EXPECT_EQ(b->Parent(), world);
    EXPECT_EQ(object("b/part")->name, "Second part");
    EXPECT_EQ(object("b/part")->Parent(), b);
    // Overriding b's part to 9 must leave a's copy at the prefab's own 1.
    EXPECT_EQ(object("a/part")->GetComponent<ProbeTarget>()->value, 1);
    EXPECT_EQ(object("b/part")->GetComponent<ProbeTarget>()->value, 9);
    auto* ka = a->GetComponent<ProbeKinds>();
    auto* kb = b->GetComponent<ProbeKinds>();
    // The 5 comes from the prefab, as the component's own default is 3.
    EXPECT_EQ(ka->count, 5);
    EXPECT_EQ(kb->count, 6);
    // References inside a prefab follow the copy: a's root points to a's part, not to b's.
    EXPECT_EQ(ka->buddy.Get(), object("a/part"));
    EXPECT_EQ(ka->group, (std::vector<Ref<SceneObject>>{object("a/part")}));
    // The override replaced the array: the prefab's reference in it is gone.
    EXPECT_EQ(kb->group, (std::vector<Ref<SceneObject>>{world, a}));
    EXPECT_EQ(world->GetComponent<ProbeKinds>()->buddy.Get(), object("b/part"));
    EXPECT_EQ(object("look/looker")->GetComponent<ProbeKinds>()->buddy.Get(), world);
}

TEST(SceneLoader, PrefabErrorsNameThePrefabFile) {
    Engine engine;
    FixtureContent content;
    ContentErrors errors;
    // Both faults lie in the prefab files, so the errors must name those and not scene.json. A
    // failing first prefab does not stop the second from being examined, and a prefab that
    // contains itself must end in an error instead of endless expansion.
    EXPECT_FALSE(LoadSceneText(
        R"({"format": 1, "objects": [{"id": "a", "prefab": "Broken"}, {"id": "b", "prefab": "Loop"}]})",
        "scene.json", errors));
    ASSERT_EQ(errors.Count(), 2u) << errors.Text();
    EXPECT_EQ(errors.List()[0].file, kFixtures + "/prefabs/Broken.json");
    EXPECT_EQ(errors.List()[0].pointer, "/objects/0/components/0/value");
    EXPECT_EQ(errors.List()[1].file, kFixtures + "/prefabs/Loop.json");
    EXPECT_EQ(errors.List()[1].pointer, "/objects/0/prefab");
    EXPECT_NE(errors.List()[1].message.find("instances itself"), std::string::npos);
}

TEST(SceneLoader, CollectsEveryErrorOfAFile) {
    Engine engine;
    ContentErrors errors;
    // The four faults are a number as tag, an unknown parent, an unknown component type and a
    // string for an int. They sit at different levels, so loading has to carry on past each one to
    // count them all.
    auto scene = LoadSceneText(R"({"format": 1, "objects": [{"id": "a", "tag": 1},
        {"id": "b", "parent": "zz", "components": [{"type": "Nope"}, {"type": "ProbeTarget", "value": "x"}]}]})",
                               "many.json", errors);
    EXPECT_FALSE(scene);
    EXPECT_EQ(errors.Count(), 4u) << errors.Text();
}

TEST(SceneLoader, ContentSourceRefusesNamesOutsideTheScenesFolder) {
    FixtureContent content;
    SceneSource source = ContentSceneSource();
    // Covers both kinds of slash, the empty name and a name that already has its extension. A
    // scene name is the bare file name, as "Good" below shows.
    for (const char* name : {"../etc/passwd", "scenes/Good", "", "Good.json", "..\\Good"}) {
        std::string error;
        EXPECT_FALSE(source(name, error)) << name;
        EXPECT_NE(error.find("is not a scene name"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(source("Good", error)) << error;
}

TEST(SceneLoader, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    // Declared before the engine and so destroyed after it, which keeps the fixture root set for
    // the engine's whole life.
    FixtureContent content;
    Engine engine;
    engine.SetSceneSource(ContentSceneSource());
    engine.NewScene("Start");
    // Only queues the load, so the current scene is still "Start" until the frame has run.
    ASSERT_TRUE(engine.LoadScene("Good"));
    EXPECT_EQ(engine.CurrentScene()->Name(), "Start");
    engine.RunFrame();
    ASSERT_EQ(engine.CurrentScene()->Name(), "Good");
    EXPECT_TRUE(engine.FindObjectOfType<ProbeKinds>()->buddySetAtCreate);

    // A broken or missing scene keeps the current one and says which file.
    ASSERT_TRUE(engine.LoadScene("Missing"));
    engine.RunFrame();
    EXPECT_EQ(engine.CurrentScene()->Name(), "Good");
    EXPECT_NE(engine.LoadError().find("scenes/Missing.json: cannot read the file"),
              std::string::npos)
        << engine.LoadError();
}

TEST(SceneLoader, AsyncLoadIsDoneAFrameLaterAndKeptObjectsSurvive) {
    FixtureContent content;
    Engine engine;
    engine.SetSceneSource(ContentSceneSource());
    engine.NewScene("Start");
    SceneObject* keeper = engine.CreateObject("Keeper");
    engine.DontDestroyOnLoad(keeper);
    // Both references are taken before the load. Afterwards kept must still find its object, while
    // old must read as empty because its scene is gone.
    Ref<SceneObject> kept(keeper);
    Ref<SceneObject> old(engine.CreateObject("Old"));

    auto load = engine.LoadSceneAsync("Good");
    // The caller's set-up runs once, with the new scene current, in the frame that
    // installs it (so before that frame is drawn).
    std::vector<std::string> installedInto;
    // Captures by reference, so the engine and the list must still exist when the frame calls it.
    // Recording the names shows both which scene was current and that the call came exactly once.
    load->installed = [&] { installedInto.push_back(engine.CurrentScene()->Name()); };
    // The first frame leaves everything as it was; the second installs the scene and marks the
    // load done.
    engine.RunFrame();
    EXPECT_FALSE(load->done);
    EXPECT_EQ(engine.CurrentScene()->Name(), "Start");
    EXPECT_TRUE(installedInto.empty());
    engine.RunFrame();
    EXPECT_EQ(installedInto, std::vector<std::string>{"Good"});
    EXPECT_TRUE(load->done);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(engine.CurrentScene()->Name(), "Good");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(old);
    // The same pointer is expected: the object is carried over, not copied.
    EXPECT_EQ(engine.FindObject("Keeper"), keeper);
    EXPECT_TRUE(engine.FindObject("Bear"));
}
