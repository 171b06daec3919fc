#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float progValue;
    vec4 efColor;
};

layout(binding = 1) uniform sampler2D masterSource;
layout(binding = 2) uniform sampler2D slaveSource;

// The outgoing image fades into the colour during the first half, the colour into the
// incoming image during the second.
void main()
{
    float p = progValue;
    if (p < 0.5)
        fragColor = texture(slaveSource, qt_TexCoord0) * (1.0 - 2.0 * p) + efColor * (2.0 * p);
    else
        fragColor = texture(masterSource, qt_TexCoord0) * (2.0 * p - 1.0)
                    + efColor * (2.0 - 2.0 * p);
}
