#include <caplot/Ca_Canvas.h>

#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Object_.h>
#include <caplot/axes/Ca_Axis_.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

Ca_Canvas* Ca_Canvas::current_canvas = 0;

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
      last_grown_(0) {
  current_canvas = this;
}

Ca_Canvas::~Ca_Canvas() {
  clear_objects();
  while (axis_list_) {
    Ca_Axis_* a = axis_list_;
    axis_list_ = a->next_axis_;
    a->canvas_ = 0;
  }
  current_x_axis_ = current_y_axis_ = 0;
  // New axes and objects must not attach to a canvas that is gone.
  if (current_canvas == this) current_canvas = 0;
}

void Ca_Canvas::margin(int m) {
  margin_ = m;
  damage(CA_REPAINT_FULL);
  for (Ca_Axis_* a = axis_list_; a; a = a->next_axis_) a->damage(CA_REPAINT_FULL);
}

void Ca_Canvas::clear_objects() {
  // Each deletion unlinks the head node itself, so the head is always found
  // at once and emptying the list is linear. The next object is fetched
  // into the cache while the current one is destroyed: on a long list the
  // memory latency, not the work, is the cost.
  Ca_ObjectNode* ahead = first_object_;
  for (int i = 0; i < 4 && ahead; ++i) ahead = ahead->next;
  while (Ca_ObjectNode* n = first_object_) {
    if (ahead) {
      __builtin_prefetch(ahead);
      ahead = ahead->next;
    }
    delete n->object;
  }
  damage(CA_REPAINT_FULL);
}

void Ca_Canvas::paint_grids(bool front) {
  for (Ca_Axis_* a = axis_list_; a; a = a->next_axis_) {
    int mode = a->grid_mode();
    if (bool(mode & CA_GRID_FRONT) != front) continue;
    if (a->visible() || (mode & CA_GRID_VISIBLE)) a->paint_grid();
  }
}

// The list is taken whole before the objects paint, so that an object that
// grows again while it paints starts the next paint's list.
void Ca_Canvas::paint_growth() {
  Ca_Object_* o = first_grown_;
  first_grown_ = last_grown_ = 0;
  while (o) {
    Ca_Object_* next = o->next_grown_;
    o->grown_ = false;
    o->draw_growth();
    o = next;
  }
}

void Ca_Canvas::drop_growth() {
  for (Ca_Object_* o = first_grown_; o; o = o->next_grown_) o->grown_ = false;
  first_grown_ = last_grown_ = 0;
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
  paint_growth();
  for (Ca_ObjectNode* n = last_painted_ ? last_painted_->next : first_object_; n; n = n->next) n->object->draw();
  last_painted_ = last_object_;
  fl_pop_clip();

  paint_grids(true);

  // Legends stay in front of everything, so they are painted again after
  // every paint, appended objects and front grids included, and unclipped.
  for (Ca_Legend* l = first_legend_; l; l = l->next_legend_) l->paint();

  if (d & FL_DAMAGE_ALL) draw_label();
}
