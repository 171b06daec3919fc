#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float progValue;
};

layout(binding = 1) uniform sampler2D masterSource;
layout(binding = 2) uniform sampler2D slaveSource;

// The incoming image slides in from the left over the unmoved outgoing one.
void main()
{
    vec2 uv = qt_TexCoord0;
    float p = progValue;
    vec4 incoming = texture(masterSource, vec2(uv.x + 1.0 - p, uv.y));
    vec4 outgoing = texture(slaveSource, uv);
    fragColor = incoming * step(uv.x, p) + outgoing * step(p, uv.x);
}
