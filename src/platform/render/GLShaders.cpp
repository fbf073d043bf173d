/*
 * Supplies the GLSL text for the renderer's programs: a version and precision prefix, then one
 * vertex and one fragment source per stage. The two lit vertex shaders, for plain and for skinned
 * meshes, write the same outputs so that both link with the one lit fragment shader. The shadow
 * shaders produce depth through the light's matrix, and the lit fragment shader compares against
 * that depth. Attributes and uniforms carry no layout numbers, so their names are the contract
 * with the code that sets them.
 */
#include "platform/render/GLShaders.h"

namespace platform {

// GLSL wants #version ahead of everything else, so this string must be the first piece of a
// shader's source. Each line ends in a newline because the sources that follow start straight away
// with declarations.
std::string GLShaders::Prefix(bool gles) {
    // ES has no default float precision in fragment shaders and gives samplers lowp; the bone
    // texture needs full floats. Desktop GL takes the same lines and ignores them.
    return std::string(gles ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

// Joint 2 of instance 5, for example, is read from texels 6, 7 and 8 of row 5. The texels hold
// matrix rows while mat4 takes columns, hence the transposed construction. The four weights must
// add up to 1, or w.w drifts from 1 and vWorld, which isn't divided by it, is wrong. The colour is
// flat, so a triangle takes it from one vertex unblended.
const char* const GLShaders::kSkinnedVertex =
    R"(in vec3 aPos; in vec3 aNormal; in vec2 aUv; in uvec4 aJoints; in vec4 aWeights; in vec4 aColor;
uniform sampler2D uBones; uniform mat4 uViewProj; uniform mat4 uLightViewProj; uniform vec4 uColor;
out vec3 vWorld; out vec3 vNormal; out vec2 vUv; out vec4 vLight; flat out vec4 vColor;
// Row r of joint j's matrix is texel (3j + r, instance): the layout of Skinning's palette.
mat4 Joint(uint j) {
    int x = int(j) * 3;
    vec4 r0 = texelFetch(uBones, ivec2(x, gl_InstanceID), 0);
    vec4 r1 = texelFetch(uBones, ivec2(x + 1, gl_InstanceID), 0);
    vec4 r2 = texelFetch(uBones, ivec2(x + 2, gl_InstanceID), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0),
                vec4(r0.z, r1.z, r2.z, 0.0), vec4(r0.w, r1.w, r2.w, 1.0));
}
void main() {
    mat4 skin = Joint(aJoints.x) * aWeights.x + Joint(aJoints.y) * aWeights.y +
                Joint(aJoints.z) * aWeights.z + Joint(aJoints.w) * aWeights.w;
    vec4 w = skin * vec4(aPos, 1.0);
    vWorld = w.xyz; vNormal = mat3(skin) * aNormal; vUv = aUv; vLight = uLightViewProj * w;
    vColor = uColor * aColor;
    gl_Position = uViewProj * w;
})";

// The skinning must stay the same as in kSkinnedVertex: if the two poses differed, a mesh's shadow
// would part from its lit surface. Normals, texture coordinates and colours are left out because
// depth needs only the position.
const char* const GLShaders::kSkinnedShadowVertex =
    R"(in vec3 aPos; in uvec4 aJoints; in vec4 aWeights;
uniform sampler2D uBones; uniform mat4 uLightViewProj;
mat4 Joint(uint j) {
    int x = int(j) * 3;
    vec4 r0 = texelFetch(uBones, ivec2(x, gl_InstanceID), 0);
    vec4 r1 = texelFetch(uBones, ivec2(x + 1, gl_InstanceID), 0);
    vec4 r2 = texelFetch(uBones, ivec2(x + 2, gl_InstanceID), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0),
                vec4(r0.z, r1.z, r2.z, 0.0), vec4(r0.w, r1.w, r2.w, 1.0));
}
void main() {
    mat4 skin = Joint(aJoints.x) * aWeights.x + Joint(aJoints.y) * aWeights.y +
                Joint(aJoints.z) * aWeights.z + Joint(aJoints.w) * aWeights.w;
    gl_Position = uLightViewProj * skin * vec4(aPos, 1.0);
})";

// aColor is a static batch's colour per vertex; a mesh drawn alone leaves it white.
const char* const GLShaders::kLitVertex =
    R"(in vec3 aPos; in vec3 aNormal; in vec2 aUv; in vec4 aColor;
uniform mat4 uModel; uniform mat3 uNormalMatrix; uniform mat4 uViewProj; uniform mat4 uLightViewProj;
uniform vec4 uColor;
out vec3 vWorld; out vec3 vNormal; out vec2 vUv; out vec4 vLight; flat out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz; vNormal = uNormalMatrix * aNormal; vUv = aUv; vLight = uLightViewProj * w;
    vColor = uColor * aColor;
    gl_Position = uViewProj * w;
})";

// Goes after Prefix and before kLitFragment; the newline keeps the directive on a line of its own.
const char* const GLShaders::kTexturedDefine = "#define TEXTURED 1\n";

// Points outside the shadow map count as lit. The depth bias grows as the surface turns from the
// light: 0.0008 facing it, 0.00125 at a dot product of 0.5, towards 0.0025 at grazing angles.
// Normals are flipped towards the eye, so both sides of a face can be lit. Shadow dims only the
// diffuse part, and surfaces turned from the light skip the lookup. With a fog range of 50 to 150,
// a point 100 away is half fog; unlit meshes return before fog.
const char* const GLShaders::kLitFragment =
    R"(in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec4 vLight; flat in vec4 vColor;
uniform sampler2D uTex; uniform vec2 uTexScale;
uniform int uUnlit;
uniform vec3 uLightDir; uniform vec3 uLightColor; uniform vec3 uAmbient;
uniform sampler2DShadow uShadow; uniform int uShadows; uniform float uShadowStrength;
uniform vec3 uEye; uniform int uFog; uniform vec3 uFogColor; uniform vec2 uFogRange;
out vec4 fragColor;
// One filtered lookup: the sampler compares the four nearest texels and blends the results,
// which softens the edge over a texel (5 cm at the default shadow distance).
float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, -uLightDir)), 0.0008);
    return mix(1.0 - uShadowStrength, 1.0, texture(uShadow, vec3(p.xy, p.z - bias)));
}
void main() {
    // Untextured meshes (most of a place) are drawn by the program without the lookup.
#ifdef TEXTURED
    vec4 base = vColor * texture(uTex, vUv * uTexScale);
#else
    vec4 base = vColor;
#endif
    if (uUnlit != 0) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    float shadow = diffuse > 0.0 ? Shadow(n) : 1.0;
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse * shadow);
    if (uFog != 0) {
        float f = clamp((distance(uEye, vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, base.a);
})";

// uLightViewProj has to be the matrix the lit pass uses, since that pass projects its points with
// it to find their texel here.
const char* const GLShaders::kShadowVertex = R"(in vec3 aPos;
uniform mat4 uModel; uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); })";

// The constant colour carries no information; the depth comes from the rasteriser.
const char* const GLShaders::kShadowFragment = R"(out vec4 fragColor;
void main() { fragColor = vec4(1.0); })";

// aPos.xy is already in clip space and aPos.z is ignored. Over a depth buffer cleared to 1, the
// depth test must accept equal values, or no sky would show. vDir stays unnormalised here to keep
// it linear; the fragment shader normalises it.
const char* const GLShaders::kSkyVertex = R"(in vec3 aPos;
uniform mat4 uInvViewProj; uniform vec3 uEye;
out vec3 vDir;
// On the far plane (depth 1): drawn last of the opaque things, it fills only what they left.
// The far plane's points have one w under a perspective (or orthographic) projection, so the
// view direction is linear across the screen and interpolates exactly from the corners.
void main() {
    vec4 far = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
    vDir = far.xyz / far.w - uEye;
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
})";

// The abs is needed because pow is undefined for a negative base. At y = 0 both branches give
// uHorizon, so there is no seam; y = 0.5 is about 66% of the way to uTop, y = -0.5 about 76% of
// the way to uGround.
const char* const GLShaders::kSkyFragment = R"(in vec3 vDir;
uniform vec3 uTop; uniform vec3 uHorizon; uniform vec3 uGround;
out vec4 fragColor;
// One power a pixel: above the horizon towards the top colour, below it towards the ground.
void main() {
    float y = normalize(vDir).y;
    bool up = y >= 0.0;
    float t = pow(abs(y), up ? 0.6 : 0.4);
    fragColor = vec4(mix(uHorizon, up ? uTop : uGround, t), 1.0);
})";

const char* const GLShaders::kFlatVertex = R"(in vec3 aPos; in vec2 aUv; in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv; out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = uMvp * vec4(aPos, 1.0); })";

// With uAlphaOnly the red channel is taken as coverage: vertex alpha 0.8 and red 0.5 give alpha
// 0.4, colour untouched. Otherwise the texel multiplies the vertex colour, so a white texture
// leaves it as it is.
const char* const GLShaders::kFlatFragment = R"(in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex; uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaOnly != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

}  // namespace platform
