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

// The incoming image covers the left part up to the progress.
void main()
{
    float c = qt_TexCoord0.x;
    float p = progValue;
    vec4 incoming = texture(masterSource, qt_TexCoord0);
    incoming.a *= smoothstep(c - 0.1, c, p);
    fragColor = (incoming * step(c, p) + texture(slaveSource, qt_TexCoord0) * step(p, c))
                * qt_Opacity;
}
