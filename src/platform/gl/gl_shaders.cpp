#include "platform/gl/gl_shaders.h"

namespace GlShaders {

const char* const kSceneVertex = R"GLSL(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in uvec2 aBones;
layout(location = 5) in vec2 aWeights;
uniform mat4 uBones[32];
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform float uTime;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 n = aNormal;
#ifdef SKINNED
  mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y;
  p = skin * p;
  n = mat3(skin) * n;
#endif
  vec4 world = uModel * p;
#ifdef FOLIAGE
  // Sway grows with the height above the model's base, so roots stay put.
  float h = max(aPosition.y, 0.0);
  float phase = uTime * 1.6 + world.x * 0.37 + world.z * 0.23;
  world.xz += vec2(sin(phase), cos(phase * 0.8)) * 0.035 * h;
#endif
#ifdef WATER
  world.y += sin(world.x * 0.6 + uTime * 1.3) * 0.025 + sin(world.z * 0.8 - uTime * 1.1) * 0.025;
#endif
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * n;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)GLSL";

const char* const kSceneFragment = R"GLSL(
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUseVertexColor;
uniform float uShininess;
uniform vec3 uSunDir;      // direction the sunlight travels
uniform vec3 uSunColor;    // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uSkyColor;    // reflected by water at grazing angles
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // density, start, end
uniform float uTime;
out vec4 oColor;

vec3 applyFog(vec3 c) {
  if (uFogMode == 0) return c;
  float d = length(uCameraPos - vWorldPos);
  float f = uFogMode == 1 ? clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0)
                          : exp(-uFogParams.x * d);
  return mix(uFogColor, c, f);
}

void main() {
  vec4 base = uColor * texture(uTex, vUv);
  if (uUseVertexColor > 0.5) base *= vColor;
#ifdef FOLIAGE
  if (base.a < 0.5) discard;
  base.a = 1.0;
#endif
  vec3 L = -uSunDir;
  vec3 V = normalize(uCameraPos - vWorldPos);
  vec3 col;
  float alpha = base.a;
#if defined(UNLIT)
  col = base.rgb;
#elif defined(WATER)
  // Two crossing wave trains tilt the normal; the view angle mixes in the sky.
  vec2 q = vWorldPos.xz;
  float t = uTime;
  vec2 g = vec2(cos(q.x * 1.3 + t * 1.7) * 0.6 + cos((q.x + q.y) * 2.3 - t * 2.1) * 0.4,
                cos(q.y * 1.1 - t * 1.4) * 0.6 + cos((q.x - q.y) * 1.9 + t * 1.8) * 0.4) * 0.07;
  g += vec2(sin(q.y * 5.1 + t * 3.1), sin(q.x * 4.7 - t * 2.9)) * 0.025;
  vec3 n = normalize(vec3(-g.x, 1.0, -g.y));
  float ndv = max(dot(n, V), 0.0);
  float fres = pow(1.0 - ndv, 4.0);
  col = base.rgb * (uAmbient + uSunColor * max(dot(n, L), 0.0) * 0.7);
  col = mix(col, uSkyColor, clamp(0.15 + fres * 0.75, 0.0, 1.0));
  vec3 H = normalize(L + V);
  col += uSunColor * pow(max(dot(n, H), 0.0), 160.0) * 0.9;
  alpha = clamp(mix(base.a, 1.0, fres), 0.0, 1.0);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, L), 0.0);
  col = base.rgb * (uAmbient + uSunColor * ndl);
  if (uShininess > 0.0) {
    vec3 H = normalize(L + V);
    col += uSunColor * pow(max(dot(n, H), 0.0), mix(8.0, 256.0, uShininess)) * uShininess * step(0.0001, ndl);
  }
#endif
  col += uEmission;
  oColor = vec4(applyFog(col), alpha);
}
)GLSL";

// A full-screen triangle; the fragment rebuilds the view ray from the camera's basis.
const char* const kSkyVertex = R"GLSL(
precision highp float;
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)GLSL";

const char* const kSkyFragment = R"GLSL(
precision highp float;
in vec2 vNdc;
uniform vec3 uRight;    // camera right times tan(fov/2) * aspect
uniform vec3 uUp;       // camera up times tan(fov/2)
uniform vec3 uForward;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec4 uCloudColor;
uniform float uCloudCover;
uniform float uSunSize;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uFlash;
uniform float uTime;
uniform int uFogMode;
uniform vec3 uFogColor;
out vec4 oColor;

float hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float fbm(vec2 p) {
  float v = 0.0;
  float a = 0.5;
  for (int i = 0; i < 4; ++i) {
    v += a * noise(p);
    p = p * 2.03 + vec2(17.1, 9.2);
    a *= 0.5;
  }
  return v / 0.9375;
}

void main() {
  vec3 dir = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
  float y = dir.y;
  vec3 col = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.5)) : mix(uHorizon, uBottom, pow(-y, 0.4));

  vec3 toSun = -uSunDir;
  float sd = dot(dir, toSun);
  float cover = clamp(uCloudCover, 0.0, 1.0);
  float sunVis = 1.0 - cover * 0.85;
  float ang = acos(clamp(sd, -1.0, 1.0));
  float disc = 1.0 - smoothstep(uSunSize * 0.8, uSunSize, ang);
  col += uSunColor * (disc * 1.5 + pow(max(sd, 0.0), 48.0) * 0.25) * sunVis * step(0.0, y + 0.02);

  if (cover > 0.001 && y > 0.0) {
    vec2 uv = dir.xz / (y + 0.15) * 0.9 + vec2(uTime * 0.01, uTime * 0.004);
    float n = fbm(uv);
    float threshold = mix(0.78, 0.05, cover);
    float c = smoothstep(threshold - 0.08, threshold + 0.22, n);
    float shade = mix(1.0, 0.55, cover) * (0.82 + 0.25 * n);
    vec3 cloud = uCloudColor.rgb * shade;
    col = mix(col, cloud, c * uCloudColor.a * smoothstep(0.0, 0.12, y));
  }
  if (uFogMode != 0) col = mix(col, uFogColor, (1.0 - smoothstep(0.0, 0.3, y)) * 0.85);
  col += vec3(0.9, 0.92, 1.0) * uFlash;
  oColor = vec4(col, 1.0);
}
)GLSL";

// Screen-space quads of the widget tree: colour times texture; text atlases carry coverage in alpha.
const char* const kUiVertex = R"GLSL(
precision highp float;
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

const char* const kUiFragment = R"GLSL(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  oColor = vColor * texture(uTex, vUv);
}
)GLSL";

}  // namespace GlShaders
