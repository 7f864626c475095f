// The window demo scene and the first-frame timing.
#include "window_demo.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app_base.h"

// The parent's environment, which time_one_start copies into each child's with its own
// REPORT_FIRST_FRAME entry.
extern char** environ;

namespace demo {

namespace {

using namespace engine;

// A box from -h to +h on every axis with outward normals, counter-clockwise from outside.
std::shared_ptr<Geom> make_box(double h, const Vec4& color) {
  auto g = std::make_shared<Geom>();
  // Each face gets four vertices of its own, so every corner keeps its face's flat normal: 6 faces
  // give 24 vertices and 36 indices.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes spanning the face, chosen so that a x b = n.
    const Vec3 a = std::abs(n.z) > 0.5 ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 0, 1), n));
    const Vec3 b = glm::cross(n, a);
    const uint32_t base = uint32_t(g->vertices.size());
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      // For n = (1,0,0), a comes out (0,1,0) and b (0,0,1), so corner (1,1) with h = 2 lands at
      // (2,2,2); the texture coordinates map -1..1 to 0..1.
      const Vec3 p = (n + a * c[0] + b * c[1]) * h;
      g->vertices.push_back(Vertex{float(p.x), float(p.y), float(p.z), float(n.x), float(n.y), float(n.z),
                                   float(c[0] * 0.5 + 0.5), float(c[1] * 0.5 + 0.5), float(color.r),
                                   float(color.g), float(color.b), float(color.a)});
    }
    // Two triangles, 0-1-2 and 0-2-3, offset by base into the shared vertex list.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g->indices.push_back(base + i);
  }
  g->compute_bounds();
  return g;
}

std::shared_ptr<Texture> make_checker() {
  auto t = std::make_shared<Texture>();
  t->name = "checker";
  t->width = t->height = 64;
  t->pixels.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &t->pixels[size_t(y * 64 + x) * 4];
      // Squares are 8 pixels wide: pixel (0,0) gives 0+0 even, so dark, while pixel (8,0) gives 1,
      // so light.
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      // The top rows are red so an upside-down upload shows.
      p[0] = y < 8 ? 230 : (dark ? 40 : 220);
      p[1] = y < 8 ? 40 : (dark ? 60 : 220);
      p[2] = y < 8 ? 40 : (dark ? 160 : 220);
      p[3] = 255;
    }
  }
  return t;
}

// Only the node the spin task turns is kept; the other nodes stay reachable through the roots they
// were attached to.
struct Scene {
  NodePath spinner;
};

Scene build_scene(AppBase& app) {
  Scene s;
  WindowProperties props;
  props.title = "Orvanel";
  app.win()->request_properties(props);

  AmbientLight ambient("ambient");
  ambient.set_color(Vec4(0.3, 0.3, 0.35, 1.0));
  ambient.reparent_to(app.render);
  DirectionalLight sun("sun");
  sun.set_color(Vec4(0.9, 0.9, 0.8, 1.0));
  sun.reparent_to(app.render);
  sun.set_hpr(30.0, -50.0, 0.0);
  app.render.set_light(ambient);
  app.render.set_light(sun);

  // The camera sits 30 units in front of the origin, so the wall at y = 20 lies behind every
  // object and the glass box at y = -6 in front.
  app.camera.set_pos(0.0, -30.0, 8.0);
  app.camera.look_at(0.0, 0.0, 0.0);

  // A pale wall behind everything, so blending and text shadows show.
  CardMaker wall_maker("wall");
  wall_maker.set_frame(-40.0, 40.0, -25.0, 25.0);
  wall_maker.set_color(Vec4(0.55, 0.7, 0.85, 1.0));
  NodePath wall = wall_maker.generate();
  wall.reparent_to(app.render);
  wall.set_pos(0.0, 20.0, 0.0);

  // A lit, opaque box with a material.
  s.spinner = app.render.attach_new_node("lit box");
  s.spinner.set_geom(make_box(2.0, Vec4(1.0)));
  auto material = std::make_shared<Material>();
  material->diffuse = Vec4(0.2, 0.6, 1.0, 1.0);
  material->ambient = Vec4(0.2, 0.6, 1.0, 1.0);
  s.spinner.set_material(material, 1);
  s.spinner.set_pos(-5.0, 0.0, 0.0);

  // A textured card facing the camera.
  CardMaker cm("card");
  cm.set_frame(-2.5, 2.5, -2.5, 2.5);
  NodePath card = cm.generate();
  card.reparent_to(app.render);
  card.set_texture(make_checker());
  card.set_pos(5.0, 4.0, 0.0);

  // A translucent box in front of everything, blended.
  NodePath glass = app.render.attach_new_node("translucent box");
  glass.set_geom(make_box(1.5, Vec4(1.0, 0.3, 0.2, 1.0)));
  glass.set_transparency(true);
  glass.set_alpha_scale(0.5);
  glass.set_pos(1.0, -6.0, -1.0);

  // 2D: a translucent backdrop strip and Japanese text on aspect2d, a panel on an anchor.
  CardMaker strip("strip");
  // The strip spans z -0.95 to -0.65, around the prompt placed at z -0.85.
  strip.set_frame(-3.0, 3.0, -0.95, -0.65);
  strip.set_color(Vec4(0.0, 0.0, 0.0, 0.5));
  NodePath backdrop = strip.generate();
  backdrop.reparent_to(app.aspect2d);
  backdrop.set_transparency(true);

  TextNode prompt(app.context(), "prompt");
  prompt.set_text("画面をクリックしてください");
  prompt.set_text_scale(0.06);
  prompt.set_align(TextAlign::CENTER);
  prompt.set_shadow_color(Vec4(0.0, 0.0, 0.0, 1.0));
  prompt.reparent_to(app.aspect2d);
  prompt.set_pos(0.0, 0.0, -0.85);

  TextNode title(app.context(), "title");
  title.set_text("ステージ 1\nいじわるモード");
  title.set_text_scale(0.1);
  title.set_text_color(Vec4(1.0, 1.0, 0.0, 1.0));
  title.set_shadow_color(Vec4(0.0, 0.0, 0.0, 1.0));
  title.reparent_to(app.aspect2d);
  title.set_pos(-0.5, 0.0, 0.6);

  CardMaker panel_card("panel");
  // The card runs left and down from its node because the anchor is the window's top-right corner;
  // the node sits 0.02 in from that corner.
  panel_card.set_frame(-0.64, 0.0, -0.56, 0.0);
  panel_card.set_color(Vec4(0.0, 0.0, 0.0, 0.4));
  NodePath panel = app.a2dpTopRight.attach_new_node("panel");
  panel.set_pos(-0.02, 0.0, -0.02);
  NodePath panel_bg = panel_card.generate();
  panel_bg.reparent_to(panel);
  TextNode status(app.context(), "status");
  status.set_text("ノーマルモード\n残り 3");
  status.set_text_scale(0.05);
  status.set_text_color(Vec4(1.0, 0.6, 0.0, 1.0));
  status.reparent_to(panel);
  status.set_pos(-0.6, 0.0, -0.08);

  // A clipped canvas on the bottom-left anchor: only its window shows.
  NodePath frame = app.a2dpBottomLeft.attach_new_node("clipped");
  frame.set_pos(0.05, 0.0, 0.05);
  frame.node()->clip_rect = Vec4(0.0, 0.5, 0.0, 0.2);
  TextNode clipped(app.context(), "clipped text");
  clipped.set_text("切り取られた文字列の行です");
  clipped.set_text_scale(0.08);
  clipped.reparent_to(frame);
  clipped.set_pos(0.0, 0.0, 0.05);
  return s;
}

}  // namespace

int run_window_demo(int argc, char** argv) {
  std::string screenshot;
  int frames = 30;
  // Options are read as pairs from argv[2] on; a flag with no value after it is ignored, and a bad
  // or zero frame count becomes 1.
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
  }
  try {
    AppBase app(WindowMode::WINDOW);
    Scene scene = build_scene(app);
    app.accept("escape", [&app] { app.user_exit(); });
    // The box turns 40 degrees a second in heading and 15 in pitch: at 1.5 s it is at 60 and 22.5.
    // The task holds scene by reference, which lives as long as the loop.
    app.task_mgr.add("spin", [&](Task& t) {
      scene.spinner.set_hpr(t.time * 40.0, t.time * 15.0, 0.0);
      return TaskResult::CONTINUE;
    });
    while (app.step()) {
      // The frame count only grows at the end of step, so with --frames 30 the shot is taken once
      // 30 frames have been drawn; save_screenshot draws the scene again before reading it.
      if (!screenshot.empty() && app.get_frame_count() >= uint64_t(frames)) {
        const bool ok = app.save_screenshot(screenshot);
        std::printf("%s %s\n", ok ? "saved" : "could not save", screenshot.c_str());
        return ok ? 0 : 1;
      }
    }
    return 0;
  } catch (const WindowError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

// One step draws and presents the first frame; the engine prints its time only when
// REPORT_FIRST_FRAME is 1, which time_one_start sets.
int first_frame_child() {
  try {
    AppBase app(WindowMode::WINDOW);
    build_scene(app);
    app.step();  // the engine reports the first presented frame itself
    return 0;
  } catch (const WindowError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

namespace {

// Seconds on the steady clock, the same clock the child reads, so the two readings can be
// subtracted.
double monotonic_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Starts `args[0]` with REPORT_FIRST_FRAME=1 and returns the seconds from the spawn to the moment
// the program says its first frame was presented, or a negative number when it never says so.
// The program is stopped once it has answered.
double time_one_start(char* const args[]) {
  int out[2];
  if (pipe(out) != 0) return -1.0;
  // The child gets the parent's environment minus any REPORT_FIRST_FRAME entry (19 characters with
  // the '='), then exactly one REPORT_FIRST_FRAME=1.
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "REPORT_FIRST_FRAME=", 19) != 0) env_text.emplace_back(*e);
  env_text.emplace_back("REPORT_FIRST_FRAME=1");
  std::vector<char*> env;
  // These pointers point into env_text, which must outlive the spawn.
  for (auto& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes its stdout into the pipe, and its copy of the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The clock starts before the spawn, so process creation counts in the time.
  const double start = monotonic_seconds();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args, env.data());
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, read returns 0 once the child exits, so a child that never
  // reports cannot hang the loop.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    std::fprintf(stderr, "cannot start %s\n", args[0]);
    return -1.0;
  }
  std::string text;
  double presented = -1.0;
  char buf[256];
  ssize_t n;
  // Reads pile up in text until a whole "first-frame " line is there; 12 is that prefix's length,
  // and the number follows it.
  while (presented < 0.0 && (n = read(out[0], buf, sizeof buf)) > 0) {
    text.append(buf, size_t(n));
    const auto at = text.find("first-frame ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos)
      presented = std::strtod(text.c_str() + at + 12, nullptr);
  }
  // The child is stopped whether or not it answered, and waitpid reaps it.
  kill(pid, SIGTERM);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return presented < 0.0 ? -1.0 : presented - start;
}

}  // namespace

int measure_first_frame(const char* self, int runs, const char* program) {
  std::vector<double> times;
  std::string path = program ? program : self;
  char arg1[] = "--first-frame-child";
  // Given a program, it runs with no arguments (the null ends the list); otherwise this program
  // runs with --first-frame-child.
  char* args[] = {path.data(), program ? nullptr : arg1, nullptr};
  for (int i = 0; i < runs; ++i) {
    const double t = time_one_start(args);
    // One run with no report ends the whole measurement with exit code 1.
    if (t < 0.0) {
      std::fprintf(stderr, "run %d: no first frame reported\n", i + 1);
      return 1;
    }
    times.push_back(t);
    std::printf("run %d: %.1f ms\n", i + 1, t * 1000.0);
  }
  // After sorting, size/2 picks the middle time, or the upper of the two middle ones for an even
  // count: with 4 runs, the third.
  std::sort(times.begin(), times.end());
  std::printf("median process start to first presented frame: %.1f ms over %d runs\n",
              times[times.size() / 2] * 1000.0, runs);
  return 0;
}

}  // namespace demo
