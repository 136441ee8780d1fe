#include <caplot/Ca_Canvas.h>

#include <caplot/Ca_Object_.h>
#include <caplot/axes/Ca_Axis_.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cstdio>

Ca_Canvas* Ca_Canvas::current_canvas = 0;
Ca_Canvas* Ca_Canvas::newest_ = nullptr;

Ca_Canvas::Ca_Canvas(int x, int y, int w, int h, const char* label)
    : Fl_Box(x, y, w, h, label),
      axis_list_(0),
      margin_(0),
      current_x_axis_(0),
      current_y_axis_(0),
      first_object_(0),
      last_object_(0),
      last_painted_(0),
      first_grown_(0),
      last_grown_(0),
      cursors_(0),
      painting_again_(false) {
  older_ = newest_;
  if (older_) older_->newer_ = this;
  newest_ = this;
  current_canvas = this;
}

Ca_Canvas::~Ca_Canvas() {
  // The handler goes first: what it shows (a tracker, a rubber band) are
  // plot objects of this canvas, which it deletes itself.
  delete event_handler_;
  clear_objects();
  while (axis_list_) {
    Ca_Axis_* a = axis_list_;
    axis_list_ = a->next_axis_;
    a->canvas_ = 0;
  }
  current_x_axis_ = current_y_axis_ = 0;
  (newer_ ? newer_->older_ : newest_) = older_;
  if (older_) older_->newer_ = newer_;
  // New axes and objects must not attach to a canvas that is gone; the
  // newest one alive takes its place, so that the plots made before it are
  // still reached without naming them.
  if (current_canvas == this) current_canvas = newest_;
}

Ca_CurrentCanvas::Ca_CurrentCanvas(Ca_Canvas* canvas)
    : previous_(Ca_Canvas::current_canvas),
      previous_watch_(previous_ ? new Fl_Widget_Tracker(previous_) : nullptr) {
  Ca_Canvas::current_canvas = canvas;
}

Ca_CurrentCanvas::~Ca_CurrentCanvas() {
  const bool alive = previous_watch_ && !previous_watch_->deleted();
  Ca_Canvas::current_canvas = alive ? previous_ : Ca_Canvas::newest_;
  delete previous_watch_;
}

int Ca_Canvas::handle(int event) {
  // Overlays in front (a clickable legend) take the clicks on them before
  // the event handler, the one painted last first; the one that took a
  // push gets its drags and its release.
  if (event == FL_PUSH) {
    for (Ca_Object_* o = last_overlay_; o; o = o->prev_overlay_)
      if (o->visible() && o->handle(event)) {
        pushed_overlay_ = o;
        return 1;
      }
  } else if ((event == FL_DRAG || event == FL_RELEASE) && pushed_overlay_) {
    Ca_Object_* o = pushed_overlay_;
    if (event == FL_RELEASE) pushed_overlay_ = nullptr;
    o->handle(event);
    return 1;
  }
  if (event_handler_)
    if (int used = event_handler_->handle(event)) return used;
  return Fl_Box::handle(event);
}

Ca_EventHandler_::Ca_EventHandler_(Ca_Canvas* canvas) : canvas_(canvas ? canvas : Ca_Canvas::current_canvas) {
  if (!canvas_) {
#ifndef NDEBUG
    std::fputs("caplot: an event handler was made while no canvas exists; it handles nothing (delete it)\n", stderr);
#endif
    return;
  }
  delete canvas_->event_handler_;  // its destructor leaves the canvas
  canvas_->event_handler_ = this;
}

Ca_EventHandler_::~Ca_EventHandler_() {
  if (canvas_ && canvas_->event_handler_ == this) canvas_->event_handler_ = nullptr;
}

void Ca_Canvas::margin(int m) {
  margin_ = m;
  damage(CA_REPAINT_FULL);
  for (Ca_Axis_* a = axis_list_; a; a = a->next_axis_) a->damage(CA_REPAINT_FULL);
}

// --- The object list ---------------------------------------------------------

// A walk's cursor is a local that the canvas points to while it lives. GCC
// warns about that, as it cannot see the destructor undo it: the walk calls
// code that could, for all it knows, change the cursor's canvas pointer.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
Ca_Canvas::Cursor::Cursor(Ca_Canvas* c, Ca_ObjectNode* at)
    : node(at), deleted(false), canvas(c), outer(c->cursors_) {
  c->cursors_ = this;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

// Cursors live on the stack of nested walks, so the innermost goes first.
Ca_Canvas::Cursor::~Cursor() { canvas->cursors_ = outer; }

void Ca_Canvas::append(Ca_ObjectNode* n) {
  n->prev = last_object_;
  n->next = 0;
  (last_object_ ? last_object_->next : first_object_) = n;
  last_object_ = n;
  // A walk that has reached the end goes on with the new object.
  for (Cursor* c = cursors_; c; c = c->outer)
    if (!c->node) c->node = n;
}

void Ca_Canvas::unlink(Ca_ObjectNode* n) {
  (n->prev ? n->prev->next : first_object_) = n->next;
  (n->next ? n->next->prev : last_object_) = n->prev;
  for (Cursor* c = cursors_; c; c = c->outer) {
    c->deleted = true;
    if (c->node == n) c->node = n->next;
  }
}

void Ca_Canvas::clear_objects() {
  // Each deletion unlinks the head node itself, so the head is always found
  // at once and emptying the list is linear. A cursor a few nodes ahead is
  // fetched into the cache while the head is destroyed: on a long list the
  // memory latency, not the work, is the cost. Being a cursor, it steps on
  // by itself past any object that a destructor deletes.
  Cursor ahead(this, first_object_);
  for (int i = 0; i < 4 && ahead.node; ++i) ahead.node = ahead.node->next;
  while (Ca_ObjectNode* n = first_object_) {
    if (ahead.node) {
      __builtin_prefetch(ahead.node);
      ahead.node = ahead.node->next;
    }
    delete n->object;
  }
  damage(CA_REPAINT_FULL);
}

// Objects leave the list of growth one at a time, each before it paints, so
// that an object that grows again while it paints starts a new list (see
// draw()), and one that deletes another grown object (whose destructor drops
// the rest of the list: the full repaint that follows paints them whole)
// leaves nothing behind to walk.
bool Ca_Canvas::paint_growth() {
  Cursor watch(this, first_object_);  // only to learn of deletions
  while (Ca_Object_* o = first_grown_) {
    first_grown_ = o->next_grown_;
    if (!first_grown_) last_grown_ = 0;
    o->next_grown_ = 0;
    o->grown_ = false;
    if (o->visible()) o->draw_growth();
  }
  return watch.deleted;
}

void Ca_Canvas::drop_growth() {
  for (Ca_Object_* o = first_grown_; o; o = o->next_grown_) o->grown_ = false;
  first_grown_ = last_grown_ = 0;
}

bool Ca_Canvas::paint_objects() {
  // While an object draws, the cursor stands on the next one, so whatever
  // the drawing deletes, itself included, the walk goes on with the objects
  // that remain, and objects it creates are painted too.
  Cursor walk(this, last_painted_ ? last_painted_->next : first_object_);
  for (Ca_ObjectNode* n = walk.node; n; n = walk.node) {
    walk.node = n->next;
    if (n->object->visible()) n->object->draw();
  }
  return walk.deleted;
}

// --- Overlays ------------------------------------------------------------------

void Ca_Canvas::add_overlay(Ca_Object_* o) {
  o->prev_overlay_ = last_overlay_;
  o->next_overlay_ = 0;
  (last_overlay_ ? last_overlay_->next_overlay_ : first_overlay_) = o;
  last_overlay_ = o;
  // A paint of the overlays under way paints one that joins during it.
  if (painting_overlays_ && !next_overlay_to_paint_) next_overlay_to_paint_ = o;
}

void Ca_Canvas::remove_overlay(Ca_Object_* o) {
  (o->prev_overlay_ ? o->prev_overlay_->next_overlay_ : first_overlay_) = o->next_overlay_;
  (o->next_overlay_ ? o->next_overlay_->prev_overlay_ : last_overlay_) = o->prev_overlay_;
  if (next_overlay_to_paint_ == o) next_overlay_to_paint_ = o->next_overlay_;
  if (pushed_overlay_ == o) pushed_overlay_ = nullptr;
  o->prev_overlay_ = o->next_overlay_ = 0;
}

bool Ca_Canvas::paint_overlays() {
  Cursor watch(this, first_object_);  // only to learn of deletions
  painting_overlays_ = true;
  next_overlay_to_paint_ = first_overlay_;
  while (Ca_Object_* o = next_overlay_to_paint_) {
    next_overlay_to_paint_ = o->next_overlay_;
    if (o->visible()) o->draw_overlay();
  }
  painting_overlays_ = false;
  return watch.deleted;
}

// --- Painting ------------------------------------------------------------------

void Ca_Canvas::paint_grids(bool front) {
  for (Ca_Axis_* a = axis_list_; a; a = a->next_axis_) {
    int mode = a->grid_mode();
    if (bool(mode & CA_GRID_FRONT) != front) continue;
    if (a->visible() || (mode & CA_GRID_VISIBLE)) a->paint_grid();
  }
}

void Ca_Canvas::draw() {
  const uchar d = damage();

  // Every axis is refreshed, hidden ones included, so that the mappings are
  // current whatever is drawn next.
  bool mapping_changed = false;
  for (Ca_Axis_* a = axis_list_; a; a = a->next_axis_)
    if (a->update_mapping()) mapping_changed = true;

  // An append paint draws only the new objects over the old picture; that is
  // right only while the old picture still matches the mappings. If an axis
  // changed, everything is repainted from the box up.
  if (d != CA_REPAINT_APPEND || mapping_changed) {
    draw_box();
    last_painted_ = 0;
    drop_growth();  // every object is painted whole
    paint_grids(false);
  }

  // The objects are clipped to the inside of the frame: markers on the edges
  // of the data range, which lie inside the margin, are drawn whole.
  const Fl_Boxtype b = box();
  fl_push_clip(x() + Fl::box_dx(b), y() + Fl::box_dy(b), w() - Fl::box_dw(b), h() - Fl::box_dh(b));
  // Older objects' growth lies under the objects created since the last
  // paint, as it would in a full repaint.
  bool deleted = paint_growth();
  if (paint_objects()) deleted = true;
  last_painted_ = last_object_;
  fl_pop_clip();

  paint_grids(true);

  // Overlays stay in front of everything, so they are painted again after
  // every paint, appended objects and front grids included, and unclipped.
  if (paint_overlays()) deleted = true;

  if (d & FL_DAMAGE_ALL) draw_label();

  // An object deleted during the paint may already be on the screen, and an
  // object that grew during the paint has not been painted whole; the
  // requests for a repaint they made would be cleared with this paint's
  // damage. So the canvas is painted once more, in full, now.
  if ((deleted || first_grown_) && !painting_again_) {
    painting_again_ = true;
    damage(CA_REPAINT_FULL);
    draw();
    painting_again_ = false;
  }
}
