// Plot object registration: list order, unlinking, axis binding, damage, and
// the current-axis hand-over when an axis is destroyed.
#include <caplot/Ca_Point.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<Ca_Object_*> list_of(Ca_Canvas* c) {
  std::vector<Ca_Object_*> v;
  for (Ca_ObjectNode* n = c->first_object(); n; n = n->next) v.push_back(n->object);
  return v;
}

Ca_Point* dot(double x = 1, double y = 1) { return new Ca_Point(x, y, FL_RED, CA_MARK_PIXEL, 0, FL_BLACK, 0); }

// Objects still alive, so that a test sees every object destroyed once.
std::set<Ca_Object_*> alive;

// A point that counts itself among the living.
struct Counted : Ca_Point {
  explicit Counted(Fl_Color c = FL_RED) : Ca_Point(1, 1, c, CA_MARK_PIXEL, 0, FL_BLACK, 0) { alive.insert(this); }
  ~Counted() override { alive.erase(this); }
};

// A point that owns plot objects made after it (its labels, say) and
// deletes them in its destructor.
struct Owner : Counted {
  std::vector<Ca_Object_*> owned;
  ~Owner() override {
    for (Ca_Object_* o : owned)
      if (alive.count(o)) delete o;
  }
};

// Groups of an owner followed by the two objects it owns, so that every
// node a few places ahead of a deletion is deleted by it as well.
std::vector<Owner*> owners(int groups) {
  std::vector<Owner*> v;
  for (int i = 0; i < groups; ++i) {
    Owner* o = new Owner;
    o->owned = {new Counted, new Counted};
    v.push_back(o);
  }
  return v;
}

// Forward and backward links agree, and both ends are right.
void expect_linked(Ca_Canvas* c, const std::vector<Ca_Object_*>& want) {
  EXPECT_EQ(list_of(c), want);
  Ca_ObjectNode* before = nullptr;
  for (Ca_ObjectNode* n = c->first_object(); n; n = n->next) {
    EXPECT_EQ(n->prev, before);
    before = n;
  }
  EXPECT_EQ(c->last_object(), before);
}

}  // namespace

TEST(ObjectList, KeepsCreationOrderAndUnlinksFromAnyPlace) {
  AppScene s;
  Ca_Point* p = dot();
  Ca_Point* q = dot();
  Ca_Point* r = dot();
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{p, q, r}));
  delete q;
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{p, r}));
  delete r;
  EXPECT_EQ(s.canvas->last_object()->object, p);
  EXPECT_EQ(s.canvas->first_object()->object, p);
  EXPECT_EQ(s.canvas->last_object()->next, nullptr);
  delete p;
  EXPECT_EQ(s.canvas->first_object(), nullptr);
  EXPECT_EQ(s.canvas->last_object(), nullptr);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL | CA_REPAINT_APPEND);
}

TEST(ObjectList, CreationAsksForAnAppendAndDeletionForAFullRepaint) {
  AppScene s;
  Ca_Point* p = dot();
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  EXPECT_EQ(p->canvas(), s.canvas);
  delete p;
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND | CA_REPAINT_FULL);
}

TEST(ObjectList, AxesAreBoundOnceAtCreation) {
  AppScene s;
  Ca_Point* first = dot(0, 1);
  Ca_Y_Axis* second_axis = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(second_axis);
  second_axis->range_min(0);
  second_axis->range_max(10);
  second_axis->make_current();
  Ca_Point* second = dot(0, 1);
  EXPECT_EQ(first->y_axis(), s.y);
  EXPECT_EQ(second->y_axis(), second_axis);
  EXPECT_EQ(first->x_axis(), s.x);

  Recording rec;
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  // y = 1 is one fifth of the first axis and one tenth of the second.
  EXPECT_EQ(rec.only({"point"}), (std::vector<std::string>{"point 67 542", "point 67 592"}));
}

TEST(ObjectList, DestroyingAnAxisDeletesItsObjectsAndHandsOverCurrent) {
  AppScene s;
  Ca_Y_Axis* other = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(other);
  Ca_Point* a = dot();
  other->make_current();
  Ca_Point* b = dot();
  Ca_Point* c = dot();
  s.y->make_current();
  Ca_Point* d = dot();
  (void)b;
  (void)c;

  s.window->remove(other);
  delete other;  // b and c were bound to it
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{a, d}));
  EXPECT_EQ(s.canvas->current_y_axis(), s.y);

  // Destroying the current vertical axis: the newest other vertical axis
  // becomes current; with none left, there is no current vertical axis.
  Ca_Y_Axis* spare = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(spare);
  s.window->remove(s.y);
  delete s.y;
  EXPECT_EQ(s.canvas->current_y_axis(), spare);
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{}));
  s.window->remove(spare);
  delete spare;
  EXPECT_EQ(s.canvas->current_y_axis(), nullptr);
  EXPECT_EQ(s.canvas->current_x_axis(), s.x);

  // An object made now has no vertical axis; painting it draws nothing.
  Ca_Point* orphan = dot();
  EXPECT_EQ(orphan->y_axis(), nullptr);
  Recording rec;
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  EXPECT_TRUE(rec.only({"point"}).empty());
}

TEST(ObjectList, ObjectsLeaveInAnyOrderInOneStep) {
  AppScene s;
  std::vector<Ca_Object_*> objects;
  for (int i = 0; i < 200; ++i) objects.push_back(dot());
  std::vector<Ca_Object_*> order = objects;
  std::shuffle(order.begin(), order.end(), std::mt19937(13));
  for (size_t i = 0; i < order.size(); ++i) {
    delete order[i];
    objects.erase(std::find(objects.begin(), objects.end(), order[i]));
    if (i % 20 == 0) objects.push_back(dot());  // appending still works after any deletion
    expect_linked(s.canvas, objects);
  }
  for (Ca_Object_* o : objects) delete o;
  expect_linked(s.canvas, {});
}

TEST(ObjectList, EveryWalkThatDeletesSurvivesDestructorsThatDelete) {
  // Emptying the canvas.
  {
    AppScene s;
    owners(8);
    s.canvas->clear_objects();
    EXPECT_TRUE(alive.empty());
    expect_linked(s.canvas, {});
    EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL | CA_REPAINT_APPEND);
  }
  // Destroying the canvas.
  {
    AppScene s;
    owners(8);
    s.window->remove(s.canvas);
    delete s.canvas;
    EXPECT_TRUE(alive.empty());
  }
  // Destroying an axis: the owners and the first of their objects are
  // bound to it, the second objects to the other vertical axis.
  {
    AppScene s;
    Ca_Y_Axis* other = new Ca_Y_Axis(0, 0, 10, 10);
    s.window->add(other);
    std::vector<Ca_Object_*> stay;
    for (int i = 0; i < 8; ++i) {
      s.y->make_current();
      Owner* o = new Owner;
      o->owned.push_back(new Counted);
      other->make_current();
      o->owned.push_back(new Counted);
      stay.push_back(o->owned.back());
    }
    Counted* last = new Counted;  // bound to the other axis: stays
    stay.push_back(last);
    s.window->remove(s.y);
    delete s.y;
    // The owners took their second objects with them.
    expect_linked(s.canvas, {last});
    EXPECT_EQ(alive, std::set<Ca_Object_*>{last});
    delete last;
  }
}

// A point that deletes plot objects while it is painted.
struct Reaper : Counted {
  std::vector<Ca_Object_*> victims;
  bool itself = false;
  using Counted::Counted;
  void draw() override {
    Ca_Point::draw();
    for (Ca_Object_* v : victims)
      if (alive.count(v)) delete v;
    victims.clear();
    if (itself) delete this;
  }
};

TEST(ObjectList, DeletingObjectsWhilePaintingRepaintsWithoutThem) {
  for (bool append : {false, true}) {
    SCOPED_TRACE(append ? "append paint" : "full paint");
    AppScene s;
    Recording rec;
    Counted* before = new Counted(1);
    if (append) paint(s.canvas);
    Reaper* reaper = new Reaper(2);
    Counted* after = new Counted(3);
    Reaper* suicide = new Reaper(4);
    Counted* last = new Counted(5);
    reaper->victims = {before, after};
    suicide->itself = true;
    rec.clear();
    paint(s.canvas);
    expect_linked(s.canvas, {reaper, last});
    // The deleted objects are gone from the screen: the paint ends with a
    // full repaint of what is left, after the box.
    const std::vector<std::string> calls = rec.calls();
    const auto box = std::find(calls.rbegin(), calls.rend(), "rectf 52 122 706 536");
    ASSERT_NE(box, calls.rend());
    std::vector<std::string> after_box(box.base(), calls.end());
    std::vector<std::string> colours;
    for (const std::string& c : after_box)
      if (c.rfind("color ", 0) == 0 && c.size() == 7) colours.push_back(c);
    EXPECT_EQ(colours, (std::vector<std::string>{"color 2", "color 5"}));
    // The object deleted before its turn was never painted.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "color 3"), 0);
    EXPECT_EQ(s.canvas->last_painted(), s.canvas->last_object());
    delete reaper;
    delete last;
    EXPECT_TRUE(alive.empty());
  }
}

// A point that makes another point the first time it is painted.
struct Spawner : Counted {
  Counted* spawned = nullptr;
  using Counted::Counted;
  void draw() override {
    Ca_Point::draw();
    if (!spawned) spawned = new Counted(7);
  }
};

TEST(ObjectList, ObjectsCreatedWhilePaintingArePaintedInTheSamePaint) {
  AppScene s;
  Recording rec;
  new Counted(1);
  Spawner* last = new Spawner(2);  // the last object: nothing follows it yet
  paint(s.canvas);
  ASSERT_NE(last->spawned, nullptr);
  EXPECT_EQ(std::count(rec.calls().begin(), rec.calls().end(), "color 7"), 1);
  EXPECT_EQ(s.canvas->last_painted()->object, last->spawned);
  s.canvas->clear_objects();
  EXPECT_TRUE(alive.empty());
}
