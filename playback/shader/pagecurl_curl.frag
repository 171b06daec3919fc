#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float progValue;
    float angleDegree;
};

layout(binding = 1) uniform sampler2D masterSource;
layout(binding = 2) uniform sampler2D slaveSource;

const float PI = 3.14159265;
const float Radius = 0.1;

bool insidePicture(vec2 p)
{
    return p.x > 0.0 && p.x <= 1.0 && p.y > 0.0 && p.y <= 1.0;
}

// The back of the page: mostly grey.
vec4 backColor(vec4 c)
{
    float g = dot(c.rgb, vec3(0.344, 0.5, 0.156));
    return vec4(mix(vec3(g), c.rgb, 0.4), c.a);
}

// The outgoing page curls away from the edge the angle points to, uncovering the incoming image.
void main()
{
    vec2 uv = qt_TexCoord0;
    float t = progValue;
    float a = radians(angleDegree);
    vec2 d = normalize(vec2(clamp(cos(a), -1.0, 1.0), clamp(sin(a), -1.0, 1.0)));
    vec2 o = clamp(vec2(0.5) + 0.70710677 * d, 0.0, 1.0);
    float ratio = length(o - vec2(0.5)) * 2.0 * (1.0 + t * t);
    // Signed distance from the fold line, which starts at o and moves against d.
    float dist = dot(uv - o, d) + t * ratio;
    vec2 foot = uv - d * dist;

    if (dist > Radius) {
        vec4 c = texture(masterSource, uv);
        c.rgb = min(c.rgb, c.rgb * pow(clamp(dist - Radius, 0.0, 1.0) * 1.5, 0.1));
        fragColor = c;
    } else if (dist >= 0.0) {
        float theta = asin(dist / Radius);
        vec2 p2 = foot + d * (PI - theta) * Radius;
        vec2 p1 = foot + d * theta * Radius;
        vec4 c = insidePicture(p2) ? backColor(texture(slaveSource, p2)) : texture(slaveSource, p1);
        c.rgb *= pow((Radius - dist) / Radius, 0.2);
        fragColor = c;
    } else {
        vec2 q = foot + d * (abs(dist) + PI * Radius);
        fragColor = insidePicture(q) ? backColor(texture(slaveSource, q)) : texture(slaveSource, uv);
    }
}
