' Builds a tree without reading any file: an implicit and two explicit channels, properties and a time.
'
'     scripts/run.sh examples/ramp/ramp.vbs

Option Explicit

Sub ReadStore()
    Dim group, channel, i

    Root.Properties.Add "author", "Test bench 4"
    Root.Properties.Add "datetime", CreateTime(2024, 5, 17, 8, 30, 0, 250, 0, 0)

    Set group = Root.ChannelGroups.Add("Ramp")
    group.Properties.Add "steps", 6

    ' An implicit channel is a start and an increment; no values are stored.
    Set channel = group.Channels.AddImplicitChannel("Time", 0, 0.5, 6, eR64)
    channel.Properties.Add "unit_string", "s"

    ' The host gets the raw counts, with the factor and the offset to apply.
    Set channel = group.Channels.Add("Voltage", eI16)
    channel.Properties.Add "unit_string", "V"
    channel.Factor = 0.01
    channel.Offset = -1
    For i = 1 To 6
        channel.Values(i) = 50 * i
    Next

    ' What is passed over has no value.
    Set channel = group.Channels.Add("Remark", eString)
    channel.Values(1) = "start"
    channel.Values(3) = "check"
End Sub
