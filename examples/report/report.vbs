' Reads the printed report of a pump test: a title, "key: value" lines, an empty line, and then a table
' without delimiters, in which every column has its own width. A rule under the names and units shows the
' widths.
'
'     scripts/run.sh examples/report/report.vbs examples/report/report.txt

Option Explicit

Sub ReadStore(File)
    With File.Formatter
        .LineFeeds = vbCrLf
        .TrimCharacters = " "
        .TimeFormat = "YYYY-MM-DD hh:mm"
    End With

    Dim group, line, colon
    Set group = Root.ChannelGroups.Add(File.GetNextLine())
    line = File.GetNextLine()
    Do Until line = ""
        colon = InStr(line, ":")
        group.Properties.Add Left(line, colon - 1), Trim(Mid(line, colon + 1))
        line = File.GetNextLine()
    Loop
    ReadTable File, group
End Sub

Sub ReadTable(File, group)
    Dim names, units, rules, block, channel, start, width, name, unit, i
    names = File.GetNextLine()
    units = File.GetNextLine()
    rules = Split(File.GetNextLine(), "+")

    ' A block starts where the file stands. Its channels follow one another in the line, without gaps.
    Set block = File.GetFixedWidthBlock()
    start = 1
    For i = 0 To UBound(rules) - 1
        width = Len(rules(i)) + 1
        name = Trim(Mid(names, start, width))
        unit = Trim(Mid(units, start, width))
        start = start + width

        Set channel = block.Channels.Add(name, ColumnType(name))
        channel.Formatter.CharacterCount = width
        If unit <> "" Then
            channel.Properties.Add "unit_string", unit
        End If
        group.Channels.AddDirectAccessChannel channel
    Next
End Sub

Function ColumnType(name)
    Select Case name
        Case "Taken"
            ColumnType = eTime
        Case "Speed"
            ColumnType = eI32
        Case "Verdict"
            ColumnType = eString
        Case Else
            ColumnType = eR64
    End Select
End Function
