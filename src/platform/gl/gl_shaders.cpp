/*
 * Holds the shader texts for the scene, sky, sun disc and interface. Each vertex text hands its
 * results to the fragment text after it, so a scene pair has to be built with the same defines on
 * both sides or the inputs and outputs no longer match. The texts carry no version line, which
 * GLSL ES 3.00 needs ahead of them. The scene's attribute locations follow the Attribute enum and
 * its bone array has kMaxBones entries, so these change together. The interface shader numbers its
 * attributes its own way, with uv in slot 1 and colour in slot 2.
 */
#include "platform/gl/gl_shaders.h"

namespace GlShaders {

// Light, fog and the water's look are worked out per vertex: the models are low-poly and a
// phone's or a software rasteriser's fill rate is the limit, so a pixel of a plain surface
// costs one interpolated colour. Textures, cut-outs and shiny highlights add to that only
// in the variants that use them.
const char* const kSceneVertex = R"GLSL(
precision highp float;
precision highp int;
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
uniform vec3 uSunDir;     // direction the sunlight travels
uniform vec3 uSunColor;   // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uSkyColor;   // reflected by water at grazing angles
uniform int uFogMode;     // 0 off, 1 linear, 2 exponential
uniform vec3 uFogParams;  // density, start, end
uniform vec3 uFogColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUseVertexColor;
// Untextured: the finished colour. Textured: what the texel is multiplied by, and vAdd what
// is added after (emission and fog).
out vec4 vColor;
#ifdef TWO_SIDED
out vec4 vBack;  // the same for the back face, lit from the other side
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vAdd;
#endif
#ifdef SHINY
out vec3 vWorldPos;
out vec3 vNormal;
out float vFog;
#endif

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
  float h = max(aUv.y, 0.0);
  float phase = uTime * 1.6 + world.x * 0.37 + world.z * 0.23;
  world.xz += vec2(sin(phase), cos(phase * 0.8)) * 0.035 * h;
#endif
  vec3 nw = uNormalMatrix * n;
  float len = length(nw);
  nw = len > 0.0 ? nw / len : vec3(0.0, 1.0, 0.0);
  vec4 base = uColor * mix(vec4(1.0), aColor, uUseVertexColor);
#ifdef FOLIAGE
  base.a = 1.0;
#endif
#ifdef WATER
  // Three wave trains crossing at odd angles lift the surface and tilt its normal; lakes are
  // grids fine enough for the light and the sky's reflection to be worked out here.
  vec2 q = world.xz;
  float t = uTime;
  vec3 k1 = vec3(0.61, 0.37, 1.3), k2 = vec3(-0.29, 0.83, 1.1), k3 = vec3(1.7, -1.1, 2.3);
  float p1 = dot(q, k1.xy) + t * k1.z, p2 = dot(q, k2.xy) - t * k2.z, p3 = dot(q, k3.xy) + t * k3.z;
  world.y += sin(p1) * 0.03 + sin(p2) * 0.025 + sin(p3) * 0.008;
  vec2 slope = k1.xy * (cos(p1) * 0.03) + k2.xy * (cos(p2) * 0.025) + k3.xy * (cos(p3) * 0.008);
  nw = normalize(vec3(-slope.x * 2.5, 1.0, -slope.y * 2.5));
#endif
  float d = length(uCameraPos - world.xyz);
  float fog = uFogMode == 1 ? clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, 1.0)
            : uFogMode == 2 ? exp(-uFogParams.x * d) : 1.0;
  vec3 add = uEmission * fog + uFogColor * (1.0 - fog);
  float ndl = dot(nw, -uSunDir);
#if defined(UNLIT)
  vec3 front = base.rgb, back = base.rgb;
#elif defined(WATER)
  // The depth colour (from the vertices) lit by the sun, blended toward the sky by the
  // fresnel term, plus the sun's glint; the shallows fade out toward the shore.
  vec3 V = normalize(uCameraPos - world.xyz);
  float f = 1.0 - max(dot(nw, V), 0.0);
  f *= f;
  float fresnel = clamp(0.12 + f * f * 0.8, 0.0, 1.0);
  float glint = exp2(90.0 * (max(dot(nw, normalize(V - uSunDir)), 0.0) - 1.0));
  vec3 front = mix(base.rgb * (uAmbient + uSunColor * max(ndl, 0.0) * 0.7), uSkyColor, fresnel) + uSunColor * glint * 0.8;
  vec3 back = front;
  base.a = clamp(base.a + fresnel * base.a, 0.0, 1.0);
#else
  vec3 front = base.rgb * (uAmbient + uSunColor * max(ndl, 0.0));
  vec3 back = base.rgb * (uAmbient + uSunColor * max(-ndl, 0.0));
#endif
#ifdef TEXTURED
  vColor = vec4(front * fog, base.a);
  vAdd = add;
  vUv = aUv;
#ifdef TWO_SIDED
  vBack = vec4(back * fog, base.a);
#endif
#else
  vColor = vec4(front * fog + add, base.a);
#ifdef TWO_SIDED
  vBack = vec4(back * fog + add, base.a);
#endif
#endif
#ifdef SHINY
  vWorldPos = world.xyz;
  vNormal = nw;
  vFog = fog;
#endif
  gl_Position = uViewProj * world;
}
)GLSL";

const char* const kSceneFragment = R"GLSL(
precision highp float;
precision highp int;
in vec4 vColor;
#ifdef TWO_SIDED
in vec4 vBack;
#endif
#ifdef TEXTURED
in vec2 vUv;
in vec3 vAdd;
uniform sampler2D uTex;
#endif
#ifdef SHINY
in vec3 vWorldPos;
in vec3 vNormal;
in float vFog;
uniform float uShininess;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uCameraPos;
#endif
out vec4 oColor;

void main() {
#ifdef TWO_SIDED
  vec4 c = gl_FrontFacing ? vColor : vBack;
#else
  vec4 c = vColor;
#endif
#ifdef TEXTURED
  vec4 texel = texture(uTex, vUv);
  c = vec4(texel.rgb * c.rgb + vAdd, texel.a * c.a);
#endif
#if defined(FOLIAGE) && defined(TEXTURED)
  if (c.a < 0.5) discard;  // cut-out leaves; untextured foliage is solid and keeps early depth
  c.a = 1.0;
#endif
#ifdef SHINY
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 L = -uSunDir;
  vec3 H = normalize(L + normalize(uCameraPos - vWorldPos));
  c.rgb += uSunColor * pow(max(dot(n, H), 0.0), mix(8.0, 256.0, uShininess)) * uShininess * step(0.0001, dot(n, L)) * vFog;
#endif
  oColor = c;
}
)GLSL";

// The sky is a grid over the part of the screen where it can show, at the far plane, drawn
// after the opaque scene so only the pixels nothing covered are shaded. The gradient, fog
// band, sun glow and the clouds' place are worked out at the grid's vertices; a pixel costs
// a colour and, with clouds, one texture read. (A dome of thin rings crowding at the horizon
// costs a software rasteriser more than all of that.)
const char* const kSkyVertex = R"GLSL(
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPosition;  // grid point in clip space
uniform mat4 uInverseViewProjRotation;   // from clip space to a direction from the camera
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform float uFlash;
uniform float uTime;
uniform int uFogMode;
uniform vec3 uFogColor;
out vec3 vColor;
out vec2 vCloudUv;
out float vCloudFade;
void main() {
  vec4 far = uInverseViewProjRotation * vec4(aPosition.xy, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float y = dir.y;
  vec3 col = mix(uHorizon, y >= 0.0 ? uTop : uBottom, sqrt(abs(y)));
  float sd = max(dot(dir, -uSunDir), 0.0);
  col += uSunColor * (pow(sd, 48.0) * 0.25 + pow(sd, 6.0) * 0.08) * (1.0 - clamp(uCloudCover, 0.0, 1.0) * 0.85);
  if (uFogMode != 0) col = mix(col, uFogColor, (1.0 - smoothstep(0.0, 0.3, y)) * 0.85);
  vColor = col + vec3(0.9, 0.92, 1.0) * uFlash;
  vCloudUv = dir.xz / (max(y, 0.0) + 0.15) * 0.12 + vec2(uTime * 0.0015, uTime * 0.0006);
  vCloudFade = smoothstep(0.0, 0.12, y);
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);  // on the far plane
}
)GLSL";

// Cloud cover moves the noise threshold: at cover 0.5 it is 0.43, so clouds fade in between noise
// 0.37 and 0.63, and a noise value of 0.5 gives half coverage. Greater cover lowers the threshold
// and darkens the clouds, down to a factor of 0.55. The flash is added to the cloud as well,
// because the mix replaces a sky colour that already contains it. vCloudFade is 0 at and below the
// horizon, where the vertex stage's added 0.15 keeps the division for vCloudUv finite but the
// pattern is squeezed together.
const char* const kSkyFragment = R"GLSL(
precision highp float;
precision highp int;
in vec3 vColor;
in vec2 vCloudUv;
in float vCloudFade;
uniform sampler2D uNoise;  // tiling fractal noise in red
uniform vec4 uCloudColor;
uniform float uCloudCover;
uniform float uFlash;
out vec4 oColor;
void main() {
  vec3 col = vColor;
#ifdef CLOUDS
  float n = texture(uNoise, vCloudUv).r;
  float cover = clamp(uCloudCover, 0.0, 1.0);
  float threshold = mix(0.74, 0.12, cover);
  float c = smoothstep(threshold - 0.06, threshold + 0.2, n);
  vec3 cloud = uCloudColor.rgb * (mix(1.0, 0.55, cover) * (0.8 + 0.3 * n)) + vec3(0.9, 0.92, 1.0) * uFlash;
  col = mix(col, cloud, c * uCloudColor.a * vCloudFade);
#endif
  oColor = vec4(col, 1.0);
}
)GLSL";

// The sun disc: a quad facing the camera, drawn over the sky with additive blending.
const char* const kSunVertex = R"GLSL(
precision highp float;
layout(location = 0) in vec3 aPosition;  // corner in [-1, 1]^2
uniform mat4 uViewProjRotation;
uniform vec3 uSunPos;     // unit direction to the sun
uniform vec3 uSunRight;   // across the disc, scaled by its drawn radius
uniform vec3 uSunUp;
out vec2 vCorner;
void main() {
  vCorner = aPosition.xy;
  vec4 p = uViewProjRotation * vec4(uSunPos + uSunRight * aPosition.x + uSunUp * aPosition.y, 1.0);
  gl_Position = p.xyww;
}
)GLSL";

// uInner is compared with the squared distance from the centre, which saves a square root. With
// uInner 0.25 the disc has radius 0.5 of the quad: it is solid out to radius 0.4 (0.16 squared)
// and fades to nothing at 0.5. Beyond that the colour is black, which adds nothing under additive
// blending, so the quad's corners do not show. uInner has to be above 0, as smoothstep is
// undefined for equal edges, and at most 1, or the quad's sides cut the disc. The vertex stage
// copies w into z, which puts the sun at the far plane's depth.
const char* const kSunFragment = R"GLSL(
precision highp float;
in vec2 vCorner;
uniform vec3 uSunColor;
uniform float uInner;  // radius of the sharp disc within the quad, squared
out vec4 oColor;
void main() {
  float r2 = dot(vCorner, vCorner);
  float disc = 1.0 - smoothstep(uInner * 0.64, uInner, r2);
  oColor = vec4(uSunColor * disc * 1.5, 1.0);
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

// All four channels are multiplied, so a white texel leaves the vertex colour as it is, and vertex
// alpha 0.8 over glyph coverage 0.5 gives 0.4. Colour is not scaled by alpha here; the blend
// function set in GlUiBatch::Flush has to suit the texture. For a premultiplied texture the vertex
// colour's rgb must already include its own alpha, or a fading quad keeps its full brightness. The
// vertex stage maps pixels to clip space: on a 1280 x 720 screen, (640, 720) becomes (0, 1), the
// middle of the top edge.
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
