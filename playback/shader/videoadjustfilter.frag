#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

layout(binding = 1) uniform sampler2D source1;

// Studio-range ITU-R BT.601 in both directions; the luma is lifted off the floor and stretched.
const mat3 rgbToYcc = mat3(0.256788, -0.148223, 0.439216,
                           0.504129, -0.290993, -0.367788,
                           0.097906, 0.439216, -0.071427);
const mat3 yccToRgb = mat3(1.164384, 1.164384, 1.164384,
                           0.0, -0.391762, 2.017232,
                           1.596027, -0.812968, 0.0);
const vec3 yccOffset = vec3(0.0625, 0.5, 0.5);

void main()
{
    vec4 texel = texture(source1, qt_TexCoord0);
    vec3 ycc = rgbToYcc * (texel.rgb * 1.2) + yccOffset;
    ycc.x = (clamp(ycc.x, 0.2, 1.0) - 0.2) / 0.8;
    fragColor = vec4(yccToRgb * (ycc - yccOffset), texel.a);
}
