// Shader sources and their compilation.
#include "engine/platform/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

namespace {

// Lighting is worked out per vertex, as the classic fixed-function pipeline did: on a software
// rasteriser the cost per pixel is what counts, so the fragment stage only applies the texture.
// The model: emission + ambient light * ambient colour + light colour * diffuse colour * cos(angle).
// Without a material the surface colour serves as both ambient and diffuse colour.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform mat3 u_normal_matrix;
uniform bool u_use_vertex_color;
uniform vec4 u_flat_color;
uniform vec4 u_color_scale;
uniform bool u_lit;
uniform vec3 u_ambient_light;
uniform vec3 u_light_color;
uniform vec3 u_light_dir;
uniform bool u_has_material;
uniform vec4 u_mat_ambient;
uniform vec4 u_mat_diffuse;
uniform vec4 u_mat_emission;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = u_mvp * vec4(a_position, 1.0);
  vec4 base = u_use_vertex_color ? a_color : u_flat_color;
  vec4 c = base;
  if (u_lit) {
    vec4 ambient = u_has_material ? u_mat_ambient : base;
    vec4 diffuse = u_has_material ? u_mat_diffuse : base;
    vec3 n = normalize(u_normal_matrix * a_normal);
    float lambert = max(dot(n, u_light_dir), 0.0);
    vec3 rgb = u_ambient_light * ambient.rgb + u_light_color * diffuse.rgb * lambert;
    if (u_has_material) rgb += u_mat_emission.rgb;
    c = vec4(min(rgb, vec3(1.0)), diffuse.a);
  }
  v_color = c * u_color_scale;
  // Images are stored from their top row; texture coordinates count v upwards.
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
}
)";

// This source has no #version line: build puts "#version 330 core" in front of it, followed by
// "#define TEXTURED 1" for the textured build, because #version must come first in a shader.
// Without TEXTURED, u_texture is never read.
const char* FRAGMENT_SHADER = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
#ifdef TEXTURED
  frag_color = v_color * texture(u_texture, v_uv);
#else
  frag_color = v_color;
#endif
}
)";

// Returns the new shader's name, or 0 on failure. On failure the compile log goes into `error`
// after "shader: " and the shader is deleted. Callers can test the result as a bool because 0 is
// never a valid shader name.
uint32_t compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null. If the length is 0, the buffer still gets
    // one byte, so log.data() is a valid empty string.
    std::vector<char> log(size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string("shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool GlProgram::build(bool textured, std::string& error) {
  // The vertex shader is compiled first. If the fragment shader then fails, only vs is left to
  // delete.
  const uint32_t vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER, error);
  if (!vs) return false;
  const std::string fragment =
      std::string("#version 330 core\n") + (textured ? "#define TEXTURED 1\n" : "") + FRAGMENT_SHADER;
  const uint32_t fs = compile(GL_FRAGMENT_SHADER, fragment.c_str(), error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Deleting the shaders right after linking is allowed: attached shaders are only flagged for
  // deletion and are freed together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // A longer link log is cut to 1023 characters plus its terminating null.
    char log[1024] = {0};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    // This deletes the program and resets id to 0, so a failed build leaves no program behind.
    destroy();
    return false;
  }
  // A uniform the compiler dropped as unused gets location -1, for example u_texture in the
  // untextured build. OpenGL silently ignores glUniform calls made with location -1.
  auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
  mvp = at("u_mvp");
  normal_matrix = at("u_normal_matrix");
  use_vertex_color = at("u_use_vertex_color");
  flat_color = at("u_flat_color");
  color_scale = at("u_color_scale");
  lit = at("u_lit");
  ambient_light = at("u_ambient_light");
  light_color = at("u_light_color");
  light_dir = at("u_light_dir");
  has_material = at("u_has_material");
  mat_ambient = at("u_mat_ambient");
  mat_diffuse = at("u_mat_diffuse");
  mat_emission = at("u_mat_emission");
  texture = at("u_texture");
  return true;
}

// Calling this again, or before build, does nothing, because id is then 0.
void GlProgram::destroy() {
  if (id) glDeleteProgram(id);
  id = 0;
}

}  // namespace engine
