// The GLU calls the game makes, on top of the GL emulation: the camera's two matrices multiplied
// onto the current one (the emulation's own replace it, and read gluLookAt's arguments in another
// order), mipmapped textures from pictures of any size, and the solid sphere.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

struct GLUquadric {
  GLenum drawStyle = GLU_FILL;
  GLenum normals = GLU_SMOOTH;
};

namespace {

void Normalize(double (&v)[3]) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0) return;
  for (double& c : v) c /= length;
}

void Cross(const double (&a)[3], const double (&b)[3], double (&out)[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// GLU's size for a side of a texture: the power of two nearest below, or above for 3 * 2^n.
GLint NearestPower(GLint value) {
  GLint power = 1;
  while (value > 1) {
    if (value == 3) return power * 4;
    value >>= 1;
    power *= 2;
  }
  return power;
}

// `in` (w x h, `components` bytes a pixel) averaged over the area each pixel of the w2 x h2
// picture covers.
std::vector<GLubyte> Scale(const GLubyte* in, int w, int h, int w2, int h2, int components) {
  std::vector<GLubyte> out(size_t(w2) * h2 * components);
  const double sx = double(w) / w2, sy = double(h) / h2;
  for (int y = 0; y < h2; ++y) {
    const double y0 = y * sy, y1 = y0 + sy;
    for (int x = 0; x < w2; ++x) {
      const double x0 = x * sx, x1 = x0 + sx;
      for (int c = 0; c < components; ++c) {
        double sum = 0, area = 0;
        for (int iy = int(y0); iy < std::min(h, int(std::ceil(y1))); ++iy) {
          const double fy = std::min<double>(iy + 1, y1) - std::max<double>(iy, y0);
          for (int ix = int(x0); ix < std::min(w, int(std::ceil(x1))); ++ix) {
            const double f = fy * (std::min<double>(ix + 1, x1) - std::max<double>(ix, x0));
            sum += f * in[(size_t(iy) * w + ix) * components + c];
            area += f;
          }
        }
        out[(size_t(y) * w2 + x) * components + c] = GLubyte(sum / area + 0.5);
      }
    }
  }
  return out;
}

}  // namespace

extern "C" {

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  const double f = 1.0 / std::tan(fovy * M_PI / 360.0);
  const double depth = zNear - zFar;
  const GLfloat m[16] = {GLfloat(f / aspect), 0, 0, 0, 0, GLfloat(f), 0, 0,
                         0, 0, GLfloat((zFar + zNear) / depth), -1,
                         0, 0, GLfloat(2 * zFar * zNear / depth), 0};
  glMultMatrixf(m);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  double forward[3] = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
  const double up[3] = {upX, upY, upZ};
  Normalize(forward);
  double side[3], upright[3];
  Cross(forward, up, side);
  Normalize(side);
  Cross(side, forward, upright);
  const GLfloat m[16] = {GLfloat(side[0]), GLfloat(upright[0]), GLfloat(-forward[0]), 0,
                         GLfloat(side[1]), GLfloat(upright[1]), GLfloat(-forward[1]), 0,
                         GLfloat(side[2]), GLfloat(upright[2]), GLfloat(-forward[2]), 0,
                         0, 0, 0, 1};
  glMultMatrixf(m);
  glTranslated(-eyeX, -eyeY, -eyeZ);
}

// Rows tightly packed (the game's unpack alignment is 1); the picture scaled to powers of two
// within the renderer's limit, then halved level by level down to one pixel.
GLint gluBuild2DMipmaps(GLenum target, GLint components, GLsizei width, GLsizei height,
                        GLenum format, GLenum type, const void* data) {
  if (width <= 0 || height <= 0 || type != GL_UNSIGNED_BYTE || components < 1 || components > 4) {
    return GLU_INVALID_VALUE;
  }
  GLint limit = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  int w = std::min(NearestPower(width), limit), h = std::min(NearestPower(height), limit);
  std::vector<GLubyte> level =
      Scale(static_cast<const GLubyte*>(data), width, height, w, h, components);
  for (GLint index = 0;; ++index) {
    glTexImage2D(target, index, format, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
    if (w == 1 && h == 1) break;
    const int w2 = std::max(1, w / 2), h2 = std::max(1, h / 2);
    level = Scale(level.data(), w, h, w2, h2, components);
    w = w2;
    h = h2;
  }
  return 0;
}

GLUquadric* gluNewQuadric() { return new GLUquadric; }
void gluDeleteQuadric(GLUquadric* quadric) { delete quadric; }
void gluQuadricDrawStyle(GLUquadric* quadric, GLenum style) { quadric->drawStyle = style; }
void gluQuadricNormals(GLUquadric* quadric, GLenum normals) { quadric->normals = normals; }

// Filled, with a normal at every vertex (GLU_SMOOTH) or none (GLU_NONE): stacks from the north
// pole (+z) to the south, each a strip of `slices` quads, as GLU lays them out.
void gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks) {
  const bool normals = quadric->normals != GLU_NONE;
  for (int j = 0; j < stacks; ++j) {
    const double rho0 = M_PI * j / stacks, rho1 = M_PI * (j + 1) / stacks;
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= slices; ++i) {
      const double theta = i == slices ? 0.0 : 2 * M_PI * i / slices;
      for (double rho : {rho0, rho1}) {
        const GLfloat x = GLfloat(-std::sin(theta) * std::sin(rho));
        const GLfloat y = GLfloat(std::cos(theta) * std::sin(rho));
        const GLfloat z = GLfloat(std::cos(rho));
        if (normals) glNormal3f(x, y, z);
        glVertex3f(GLfloat(x * radius), GLfloat(y * radius), GLfloat(z * radius));
      }
    }
    glEnd();
  }
}

}  // extern "C"
