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

// The incoming image covers the right part from 1 - progress on.
void main()
{
    float c = qt_TexCoord0.x;
    float r = 1.0 - progValue;
    vec4 incoming = texture(masterSource, qt_TexCoord0);
    incoming.a *= 1.0 - smoothstep(c, c + 0.1, r);
    fragColor = (texture(slaveSource, qt_TexCoord0) * step(c, r) + incoming * step(r, c))
                * qt_Opacity;
}
