// Shader sources and their compilation.
#include "engine/platform/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform mat3 u_normal_matrix;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = u_mvp * vec4(a_position, 1.0);
  v_normal = u_normal_matrix * a_normal;
  v_uv = a_uv;
  v_color = a_color;
}
)";

// Lighting follows the classic fixed-function model: emission + ambient light * ambient colour
// + light colour * diffuse colour * cos(angle). Without a material the surface colour serves as
// both ambient and diffuse colour, and the diffuse alpha is the surface's alpha.
const char* kFragmentShader = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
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
uniform bool u_use_texture;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  vec4 base = u_use_vertex_color ? v_color : u_flat_color;
  vec4 c = base;
  if (u_lit) {
    vec4 ambient = u_has_material ? u_mat_ambient : base;
    vec4 diffuse = u_has_material ? u_mat_diffuse : base;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float lambert = max(dot(n, u_light_dir), 0.0);
    vec3 rgb = u_ambient_light * ambient.rgb + u_light_color * diffuse.rgb * lambert;
    if (u_has_material) rgb += u_mat_emission.rgb;
    c = vec4(min(rgb, vec3(1.0)), diffuse.a);
  }
  // Images are stored from their top row; texture coordinates count v upwards.
  if (u_use_texture) c *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  c *= u_color_scale;
  // Fully transparent fragments would still hide what lies behind them in the depth buffer.
  if (c.a < 0.002) discard;
  frag_color = c;
}
)";

uint32_t compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string("shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool GlProgram::build(std::string& error) {
  const uint32_t vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return false;
  const uint32_t fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {0};
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    destroy();
    return false;
  }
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
  use_texture = at("u_use_texture");
  texture = at("u_texture");
  return true;
}

void GlProgram::destroy() {
  if (id) glDeleteProgram(id);
  id = 0;
}

}  // namespace engine
